#pragma once

#include <string>

#include "calc/intero16.h"
#include "grid/celle_griglia.h"

// The linear index of a cell, row × Cols + col, with Cols read anew at every
// call; an index beyond 16 bits raises ErroreOverflow.
Intero16 IndiceCella(Intero16 riga, Intero16 colonna, const CelleGriglia& griglia);

// Every text the program puts into the grid goes through here.
void ScriviCella(const std::string& testo, Intero16 riga, Intero16 colonna, CelleGriglia& griglia);
