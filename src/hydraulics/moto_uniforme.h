#pragma once

#include <optional>

#include "hydraulics/formule.h"

// Uniform flow in one circular pipe by one resistance law, on the exact
// geometry. SI units throughout; depths as filling ratios h/D, 0 … 1.
struct Condotta {
  Formula formula = Formula::Bazin;
  double coefficiente = 0;  // as the user types it (ε in mm)
  double pendenza = 0;      // m/m
  double diametro = 0;      // m, internal

  // Discharge (m³/s) at the filling ratio.
  double Portata(double riempimento) const;
};

struct PortataMassima {
  double riempimento = 0;  // h/D of the maximum
  double portata = 0;      // m³/s
};

// The true maximum of the discharge over the depth. It lies above half full
// for every law (area and hydraulic radius both rise up to there).
PortataMassima MassimoPortata(const Condotta& condotta);

// The filling ratio of uniform flow carrying portata (m³/s, > 0, at most
// massimo.portata): the depth on the rising branch, below the maximum, to a
// relative accuracy of 1e-10. None if the root cannot be found.
std::optional<double> RiempimentoDiMoto(const Condotta& condotta, double portata,
                                        const PortataMassima& massimo);

// The filling ratio of critical flow for portata (m³/s, > 0) in a pipe of
// the diameter (m): where Q² B = g A³. A³/B grows without bound towards the
// crown, so there is always one; when it lies within the last representable
// step below the crown, the crown itself.
std::optional<double> RiempimentoCritico(double diametro, double portata);
