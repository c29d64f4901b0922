#pragma once

#include <functional>
#include <string_view>

#include "report/documento_memoria.h"

namespace memoria {

// True when the selection lies in a table.
bool SelezioneInTabella(const Documento& documento);

// Text typed at the insertion point in the typing font; the insertion point
// moves behind it. Selected rows are first collapsed to their start.
void ScriviTesto(Documento& documento, std::string_view testo);

// Moves the insertion point down by lines (up when negative), collapsing any
// selection: every body paragraph and every table row counts as one line;
// it stops at the first and the last line. Returns the lines moved.
int ScendiRighe(Documento& documento, int righe);

// The rows prima … ultima of the table in block blocco become the selection.
void SelezionaRighe(Documento& documento, std::size_t blocco, std::size_t prima,
                    std::size_t ultima);

// A font change: on selected rows, to all their text; at an insertion point,
// to text typed from now on, and to the mark of an empty paragraph there.
void CambiaCarattere(Documento& documento, const std::function<void(Carattere&)>& cambia);

// The alignment of the selected rows' paragraphs, or of the paragraph at the
// insertion point.
void Allinea(Documento& documento, Allineamento allineamento);

}  // namespace memoria
