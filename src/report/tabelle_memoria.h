#pragma once

#include <cstddef>
#include <string_view>

#include "report/documento_memoria.h"

namespace memoria {

inline constexpr int kMassimoRighe = 32767;
inline constexpr int kMassimoColonne = 63;
inline constexpr float kMassimaLarghezza = 1584;  // points: 22 inches

// The kinds of Word's heading-row setting: set, cleared or toggled.
enum class Intestazione { Si, No, Inverti };

// Adds an empty table at a body paragraph's offset: the text before it stays
// above, the rest goes below; the cells take the paragraph's alignment and
// the typing font, and the insertion point goes to the first cell. Returns
// the table's id. Raises ErroreWord for a size out of range or a place inside
// a table.
int AggiungiTabella(Documento& documento, const Posizione& dove, int righe, int colonne);

std::size_t BloccoDellaTabella(const Documento& documento, int id);  // raises when gone
Tabella& TabellaConId(Documento& documento, int id);
int NumeroTabelle(const Documento& documento);
int IdTabellaAlPosto(const Documento& documento, int posizione);  // from 1; raises when absent

// Text appended to a cell (both from 0), in the font that ends the cell.
void AccodaACella(Tabella& tabella, std::size_t riga, std::size_t colonna, std::string_view testo);

// Sets the heading-row flag of rows prima … ultima; toggling sets them all
// unless all are set already.
void ImpostaIntestazione(Tabella& tabella, std::size_t prima, std::size_t ultima,
                         Intestazione valore);

// A column's new width; proportional adjusts the columns to its right so
// that the table keeps its width.
void ImpostaLarghezza(Tabella& tabella, std::size_t colonna, float punti, bool proporzionale);

}  // namespace memoria
