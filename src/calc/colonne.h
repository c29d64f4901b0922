#pragma once

#include <string>

#include "calc/maschere.h"

// The value columns that the grid and the report show for one row of the
// table: 1 depth (cm, to the millimetre), 2 area (m²), 3 wetted perimeter
// (m), 4 hydraulic radius (m), 5 velocity (cm/s), 6 discharge (l/s).
inline constexpr int kColonneValori = 6;

// The value of column colonna (1 … 6) for array index indice: the stored
// value scaled to its display unit. An index outside the arrays or a fault in
// the scaling raises.
double ValoreColonna(int colonna, int indice);

// That value as text, written with the column's mask.
std::string TestoValore(int colonna, int indice, const Separatori& separatori);
