#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/maschere.h"
#include "calc/progetto.h"

// The design check and the sizing as rows of label and value, the same in
// the window's panel, the report and the files. A value is a text, or a
// number with the mask it is shown with; the CSV writes numbers in full.

struct NumeroProgetto {
  double valore;
  const char* maschera;
};

struct RigaProgetto {
  std::string etichetta;  // numbers in it already written with their masks
  std::variant<std::string, NumeroProgetto> valore;

  // The value as it is shown: numbers by their masks.
  std::string Testo(const Separatori& separatori) const;
};

inline constexpr const char* kTitoloVerifica = "Verifica con portata di progetto:";

// The law's name and its coefficient, as the report's heading line has the
// coefficient, never rounding what was typed: "Bazin γ = 0.18",
// "Bazin γ = 0.125".
std::string TestoFormula(Formula formula, double coefficiente, const Separatori& separatori);

// The labels of the three limits: "Velocità minima 0.50 m/sec" (naming the
// minimum discharge when one is given), "Velocità massima 4.00 m/sec",
// "Grado di riempimento massimo 70.0 %".
std::array<std::string, 3> EtichetteLimiti(const Progetto& progetto, const Separatori& separatori);

// The check of the table's pipe: the design discharge, the minimum discharge
// when given, the maximum discharge; then either the flow at the design
// discharge (and at the minimum one) and one row per limit, or "Esito"
// "insufficiente".
std::vector<RigaProgetto> RigheVerificaTubo(const Progetto& progetto, const Separatori& separatori);

// The sizing: the smallest internal diameter, the series, the proposed pipe
// with its internal diameter, filling ratio, velocity and its three verdicts.
std::vector<RigaProgetto> RigheDimensionamento(const Progetto& progetto,
                                               const Separatori& separatori);

// The formula, then the check, then the sizing.
std::vector<RigaProgetto> RigheProgetto(const Progetto& progetto, const Separatori& separatori);

// The note for a design discharge above the full section's, when it is.
std::optional<std::string> NotaSezionePiena(const Progetto& progetto, const Separatori& separatori);
