#pragma once

#include "calc/maschere.h"
#include "grid/celle_griglia.h"

// The table frame for the current NumeroPassi: headings and units in rows 0
// and 1, Rows = NumeroPassi + 4, and every cell of rows 2 … NumeroPassi + 3
// emptied, labels included.
void PreparaGriglia(CelleGriglia& griglia);

// Writes the computed table: headings and units, Rows = NumeroPassi + 4, one
// row per depth step, then "Max V" and "Max Q" with their rows. Numbers use
// the locale's separators.
void RiempiGriglia(CelleGriglia& griglia, const Separatori& separatori);

// True when the grid shows a computed table, false when it is blank.
bool TabellaMostrata(const CelleGriglia& griglia);
