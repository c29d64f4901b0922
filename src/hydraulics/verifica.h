#pragma once

#include <optional>

#include "hydraulics/formule.h"

// The design check of a circular pipe under uniform flow, on the exact
// geometry. The inputs are as the user types them (mm, l/s, m/s, %); the
// results are in SI units (m, m/s, m³/s, Pa) except the filling ratio, in %.

struct DatiVerifica {
  Formula formula = Formula::Bazin;
  double coefficiente = 0;     // the law's coefficient (ε in mm)
  double diametro = 0;         // mm, internal
  double pendenza = 0;         // m/m
  double portataProgetto = 0;  // l/s
  // The defaults of the window: the velocities of Italian practice for
  // sewage (Circolare Min. LL.PP. 11633/1974); the filling is a project choice.
  double velocitaMinima = 0.5;     // m/s; 0 for no lower limit
  double velocitaMassima = 4;      // m/s
  double riempimentoMassimo = 70;  // % of the diameter, at most 100
};

// The state of the flow by its Froude number: below 1, exactly 1, above 1.
enum class Regime { Lenta, Critica, Veloce };

// "corrente lenta", "corrente critica", "corrente veloce".
const char* TestoRegime(Regime regime);

// Uniform flow at the design discharge.
struct MotoDiProgetto {
  double altezza = 0;                      // m, normal depth
  double riempimento = 0;                  // %, normal depth over the diameter
  double velocita = 0;                     // m/s
  double froude = 0;                       // V / √(g A / B)
  double altezzaCritica = 0;               // m, where Q² B = g A³
  Regime regime = Regime::Lenta;           // by the Froude number
  double sforzoTangenziale = 0;            // Pa, ρ g R i
  bool oltrePortataPiena = false;          // the discharge exceeds the full section's: near the
                                           // crown the flow is unstable and the pipe may run full
  bool velocitaMinimaRispettata = false;   // V ≥ minimum velocity
  bool velocitaMassimaRispettata = false;  // V ≤ maximum velocity
  bool riempimentoMassimoRispettato = false;  // h/D ≤ maximum filling ratio, and the discharge
                                              // does not exceed the full section's
};

struct RisultatoVerifica {
  double portataMassima = 0;         // m³/s, the true maximum over the depth
  double altezzaPortataMassima = 0;  // m, its depth
  double portataPiena = 0;           // m³/s, the full section's (h = D)
  // Empty when the design discharge exceeds the maximum: the pipe is
  // insufficient and only the maximum is reported.
  std::optional<MotoDiProgetto> moto;
};

// The check; no result when any input is not a positive finite number (the
// minimum velocity may be 0), the
// filling limit exceeds 100 %, or the computation leaves the finite numbers
// (a diameter of 1e300 mm). It never raises and never gives NaN.
std::optional<RisultatoVerifica> Verifica(const DatiVerifica& dati);
