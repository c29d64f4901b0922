#pragma once

#include <string>
#include <variant>

#include "network_window/foglio_rete.h"

// Manholes and reaches from two CSV files as a spreadsheet writes them: `;`
// or `,` between fields, fields quoted where they must be, UTF-8 with or
// without a byte-order mark. The header names the fields of the project file
// (a manhole's position in `x` and `y`); other columns are ignored. Cells
// keep their texts, so that a comma or a point reads as the decimal
// separator, as in a typed cell. The file of the reaches is the one whose
// header names `pozzetto_monte`, whichever comes first.
std::variant<FoglioRete, std::string> ImportaCsv(const std::string& primo,
                                                 const std::string& secondo);
