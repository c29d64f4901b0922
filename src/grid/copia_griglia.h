#pragma once

#include <string>
#include <vector>

#include "grid/celle_griglia.h"

struct CellaGriglia {
  int riga;
  int colonna;
};

// The selected cells as tab-separated lines, ready to paste into a
// spreadsheet: the rows and columns from the first selected to the last,
// with the unselected cells inside left empty. When whole rows are selected
// the two heading rows come first and every column is given, labels
// included, for just the selected rows.
std::string TestoCopiato(const CelleGriglia& griglia, const std::vector<CellaGriglia>& selezione,
                         bool righeIntere);
