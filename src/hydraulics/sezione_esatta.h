#pragma once

#include "hydraulics/formule.h"

// The wetted part of a circular section on the exact geometry (unlike the
// depth table, which keeps its textbook's angle constants). All in SI units.
struct SezioneBagnata {
  double angolo = 0;           // rad, central angle θ = 2 arccos(1 − 2h/D)
  double area = 0;             // m², D²/8 (θ − sin θ)
  double contorno = 0;         // m, wetted perimeter θ D/2
  double raggioIdraulico = 0;  // m, area / perimeter; 0 on the empty section
  double larghezza = 0;        // m, top width D sin(θ/2); 0 on the full section
};

// The section of a pipe of internal diameter diametro (m) filled to the ratio
// riempimento = h/D, 0 … 1. The formulas are written to keep their precision
// at both ends: a film of water a billionth of the diameter deep still has
// its area to full precision.
SezioneBagnata SezioneEsatta(double diametro, double riempimento);

// The discharge (m³/s) of uniform flow in that section by a resistance law:
// area × the law's velocity.
double PortataUniforme(Formula formula, double coefficiente, double pendenza, double diametro,
                       double riempimento);
