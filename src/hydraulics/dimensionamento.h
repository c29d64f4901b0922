#pragma once

#include <optional>

#include "hydraulics/formule.h"

// The sizing of a circular pipe for a design discharge under uniform flow, on
// the exact geometry. Inputs as the user types them (l/s, %); results in SI
// units (m) except the filling ratio, in %.

struct DatiDimensionamento {
  Formula formula = Formula::Bazin;
  double coefficiente = 0;         // the law's coefficient (ε in mm)
  double pendenza = 0;             // m/m
  double portataProgetto = 0;      // l/s
  double riempimentoMassimo = 70;  // % of the diameter, at most 100
};

struct RisultatoDimensionamento {
  double diametroMinimo = 0;  // m, internal
  // %, the normal depth of the design discharge over diametroMinimo: the
  // filling limit, or, when the limit would let the pipe carry more than its
  // full section (a limit above about 82 to 87 %, by the law), the depth at
  // which the design discharge equals the full section's: above that
  // discharge the pipe may run under pressure, whatever the limit.
  double riempimento = 0;
};

// The smallest internal diameter whose normal depth for the design discharge
// is the filling limit, and whose full section carries at least the design
// discharge (as above), to a relative
// accuracy of 1e-10. It does not depend on any typed diameter. No result for
// the inputs the check rejects, or when the diameter leaves the finite
// numbers; it never raises.
std::optional<RisultatoDimensionamento> DiametroMinimo(const DatiDimensionamento& dati);
