#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The document that the report builds, held in memory until it is handed to
// the word processor: what the report relies on and nothing more.
namespace memoria {

struct Carattere {
  std::string nome;
  float punti = 0;
  bool operator==(const Carattere&) const = default;
};

// The numbers are those of Word's paragraph alignments.
enum class Allineamento { Sinistra = 0, Centro = 1, Destra = 2, Giustificato = 3 };

// A stretch of text in one font.
struct Frammento {
  std::string testo;
  Carattere carattere;
};

// The mark's font is what an empty paragraph shows and what text appended at
// its end takes.
struct Paragrafo {
  std::vector<Frammento> frammenti;
  Allineamento allineamento = Allineamento::Sinistra;
  Carattere marca;
};

struct Cella {
  std::vector<Paragrafo> paragrafi;
};

// Widths in points, one per column. The id stays the same while blocks are
// inserted before the table, so a reference to it survives them.
struct Tabella {
  int id = 0;
  std::vector<std::vector<Cella>> celle;  // [riga][colonna], from 0
  std::vector<bool> intestazioni;         // rows repeated at the top of every page
  std::vector<float> larghezze;
  Allineamento allineamento = Allineamento::Sinistra;
  float margineCella = 0;  // left and right padding of every cell, points
};

using Blocco = std::variant<Paragrafo, Tabella>;

// Sizes in points.
struct Pagina {
  float larghezza = 0;
  float altezza = 0;
  float margineSuperiore = 0;
  float margineInferiore = 0;
  float margineSinistro = 0;
  float margineDestro = 0;

  float LarghezzaTesto() const { return larghezza - margineSinistro - margineDestro; }
};

// A place in the text: a paragraph of the body, or a paragraph of a cell when
// the block is a table; scostamento counts bytes of the paragraph's text.
struct Posizione {
  std::size_t blocco = 0;
  std::size_t riga = 0;
  std::size_t colonna = 0;
  std::size_t paragrafo = 0;
  std::size_t scostamento = 0;
};

// Either an insertion point or whole rows of the table at punto.blocco.
struct Selezione {
  Posizione punto;
  std::optional<std::size_t> ultimaRiga;  // set when rows punto.riga … ultimaRiga are selected
  Carattere carattere;                    // the font of text typed next
};

struct Documento {
  int id = 0;
  std::string nome;
  Pagina pagina;
  Carattere predefinito;
  std::vector<Blocco> corpo;
  Selezione selezione;
  int ultimaTabella = 0;  // the last table id given out
};

// A blank document as a new document from the default template: A4, one
// empty paragraph holding the insertion point.
Documento NuovoDocumento(int id, std::string nome);

float CentimetriInPunti(float centimetri);

}  // namespace memoria
