#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "report/documento_memoria.h"

namespace memoria {

inline constexpr char kFineParagrafo = '\r';

std::size_t Lunghezza(const Paragrafo& paragrafo);

// The font at the start of a paragraph: its first text's, or its mark's.
const Carattere& CarattereIniziale(const Paragrafo& paragrafo);

// The font that text appended at the end of a paragraph takes.
const Carattere& CarattereFinale(const Paragrafo& paragrafo);

// The paragraph cut at a byte offset; both halves keep its alignment and mark.
std::pair<Paragrafo, Paragrafo> Dividi(const Paragrafo& paragrafo, std::size_t scostamento);

// Text typed into a paragraph at scostamento in the given font. Each
// carriage return ends a paragraph, whose mark takes that font; the last
// paragraph keeps the old mark. On return scostamento is the offset behind
// the text in the last paragraph.
std::vector<Paragrafo> Digita(const Paragrafo& paragrafo, std::size_t& scostamento,
                              std::string_view testo, const Carattere& carattere);

}  // namespace memoria
