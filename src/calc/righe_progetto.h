#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/maschere.h"
#include "calc/progetto.h"

// The design check and the sizing as rows of label and value, the same in
// the window's panel, the report and the files. Numbers are written with the
// masks and the locale's separators.

struct RigaProgetto {
  std::string etichetta;
  std::string valore;
};

inline constexpr const char* kTitoloVerifica = "Verifica con portata di progetto:";

// The law's name and its coefficient, as the report's heading line has the
// coefficient: "Bazin γ = 0.18".
std::string TestoFormula(Formula formula, double coefficiente, const Separatori& separatori);

// Formula, design and maximum discharge; then either the flow at the design
// discharge and one row per limit, or "Esito" "insufficiente"; then the
// smallest internal diameter and the proposed pipe.
std::vector<RigaProgetto> RigheProgetto(const Progetto& progetto, const Separatori& separatori);

// The note for a design discharge above the full section's, when it is.
std::optional<std::string> NotaSezionePiena(const Progetto& progetto, const Separatori& separatori);
