#include "hydraulics/formule.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr double kNumeratoreKutter = 100;
constexpr double kMillimetriPerMetro = 1000;

// The program's own three presets, unchanged.
constexpr Preimpostazione kBazin[] = {
    {"0.18: Tubaz. Ø >400 mm, acqua limpida", 0.18},
    {"0.23: Tubaz. Ø <400 mm, acqua non limpida", 0.23},
    {"0.36: acqua torbida, tubazioni incrostate, depositi", 0.36},
};

// Kutter's grades for sewers: "Städtisches Strassenwesen und
// Städtereinigung" (Abtheilung 3, 3. Heft), chapter "Kanalisation", p. 248
// (TIB Hannover's digitised copy).
// Grade I (0.12) is smooth cement with clean water; for town sewers carrying
// sewage it gives grade IV (0.27) to glazed clay and iron and grade VI (0.45)
// to pointed brickwork, observed in Hamburg and Karlsruhe, with concrete and
// cement plaster hardly different: a new Kutter opens on grade VI, concrete
// sewers in service.
constexpr Preimpostazione kKutter[] = {
    {"0.12: cemento lisciato, acqua pulita", 0.12},
    {"0.27: gres o ghisa, acque di fogna", 0.27},
    {"0.45: muratura o calcestruzzo, acque di fogna", 0.45},
};

// G. Morgenschweis, "Hydrometrie. Theorie und Praxis der Durchflussmessung in
// offenen Gerinnen", Springer 2010, Tab. 2.1, concrete channels:
// Zementglattstrich 100, Beton geglättet 90, alter Beton, saubere Flächen 60.
// 75, the default for sewers in service, is the Manning default of 0.013
// (Chow's culvert with bends, connections and some debris) as 1/n ≈ 77,
// rounded down to the rougher 75.
constexpr Preimpostazione kGaucklerStrickler[] = {
    {"100: intonaco di cemento lisciato", 100},
    {"90: calcestruzzo lisciato", 90},
    {"75: fognature in esercizio (n = 0.013 circa)", 75},
    {"60: calcestruzzo vecchio, superfici pulite", 60},
};

// V. T. Chow, "Open-Channel Hydraulics", McGraw-Hill 1959, Table 5-6, closed
// conduits flowing partly full, normal values: concrete culvert straight and
// free of debris 0.011; culvert with bends, connections and some debris 0.013;
// vitrified clay sewer 0.014; sewer with manholes, inlet etc. 0.015.
// Plastic pipe with a smooth wall 0.010: City of Austin, Drainage Criteria
// Manual, section 5.3.4, Table 5-2, the minimum design coefficient for storm
// drains.
constexpr Preimpostazione kManning[] = {
    {"0.010: plastica a parete interna liscia", 0.010},
    {"0.011: calcestruzzo, rettilineo e pulito", 0.011},
    {"0.013: calcestruzzo, curve, giunti, detriti", 0.013},
    {"0.014: gres per fognature", 0.014},
    {"0.015: fognatura con pozzetti e immissioni", 0.015},
};

// DWA-A 110 (2006), operational roughness kb: 0.25 mm for stretches without
// manholes (throttle pipes, pressure pipes, inverted siphons, relining);
// 0.5 mm for transport sewers with standard manholes; 0.75 mm for collecting
// sewers with standard manholes; 1.5 mm for masonry and cast-in-place sewers,
// pipes of no standard, and collecting sewers with special manholes. A new
// Colebrook-White opens on 0.75 mm, the collecting sewer of standard pipes,
// concrete ones included, in service.
constexpr Preimpostazione kColebrookWhite[] = {
    {"0.25: tratti senza pozzetti, sifoni", 0.25},
    {"0.5: collettori di trasporto, pozzetti normali", 0.5},
    {"0.75: collettori di raccolta, pozzetti normali", 0.75},
    {"1.5: muratura, getti in opera, pozzetti speciali", 1.5},
};

constexpr std::array<LeggeResistenza, 5> kLeggi = {{
    {Formula::Bazin, "Bazin", "Coeff. scabrezza Bazin", "COEFF. DI SCABREZZA SECONDO BAZIN =  ",
     "COEFF. DI SCABREZZA SECONDO BAZIN = ", "#0.#0", "γ", kBazin, 0},
    {Formula::Kutter, "Kutter", "Coeff. scabrezza Kutter", "COEFF. DI SCABREZZA SECONDO KUTTER =  ",
     "COEFF. DI SCABREZZA SECONDO KUTTER = ", "#0.##0", "m", kKutter, 2},
    {Formula::GaucklerStrickler, "Gauckler-Strickler", "Coeff. Strickler ks",
     "COEFF. DI SCABREZZA SECONDO GAUCKLER-STRICKLER =  ",
     "COEFF. DI SCABREZZA SECONDO GAUCKLER-STRICKLER = ", "##0.#0", "ks", kGaucklerStrickler, 2},
    {Formula::Manning, "Manning", "Coeff. Manning n", "COEFF. DI SCABREZZA SECONDO MANNING =  ",
     "COEFF. DI SCABREZZA SECONDO MANNING = ", "#0.###0", "n", kManning, 2},
    {Formula::ColebrookWhite, "Colebrook-White", "Scabrezza ε mm",
     "SCABREZZA SECONDO COLEBROOK-WHITE mm =  ", "SCABREZZA SECONDO COLEBROOK-WHITE mm = ",
     "#0.###0", "ε", kColebrookWhite, 2},
}};

// Chézy's coefficient of the laws written as one (m^½/s).
double ChezyBazin(double gamma, double radiceR) {
  return kNumeratoreBazin * radiceR / (radiceR + gamma);
}

double ChezyKutter(double m, double radiceR) {
  return kNumeratoreKutter * radiceR / (m + radiceR);
}

// R^⅔ through the cube root, which neither underflows nor overflows where R²
// would.
double DueTerzi(double r) {
  const double c = std::cbrt(r);
  return c * c;
}

double VelocitaColebrook(double epsilonMm, double raggioIdraulico, double pendenza) {
  const double dh = 4 * raggioIdraulico;
  const double u = std::sqrt(2 * kGravita * dh) * std::sqrt(pendenza);
  const double argomento =
      epsilonMm / kMillimetriPerMetro / (3.71 * dh) + 2.51 * kViscositaCinematica / (dh * u);
  const double v = -2 * u * std::log10(argomento);
  return v > 0 ? v : 0;
}

}  // namespace

std::span<const LeggeResistenza> LeggiResistenza() {
  return kLeggi;
}

const LeggeResistenza& Legge(Formula formula) {
  const auto indice = static_cast<std::size_t>(formula);
  if (indice >= kLeggi.size()) {
    throw std::out_of_range("formula di resistenza inesistente");
  }
  return kLeggi[indice];
}

std::optional<Formula> FormulaDiNome(std::string_view nome) {
  for (const LeggeResistenza& legge : kLeggi) {
    if (nome == legge.nome) {
      return legge.formula;
    }
  }
  return std::nullopt;
}

bool IngressiLeggeValidi(Formula formula, double coefficiente, double pendenza) {
  return static_cast<std::size_t>(formula) < kLeggi.size() && PositivoFinito(coefficiente) &&
         PositivoFinito(pendenza);
}

double VelocitaUniforme(Formula formula, double coefficiente, double raggioIdraulico,
                        double pendenza) {
  if (raggioIdraulico == 0) {
    return 0;
  }
  const double radiceR = std::sqrt(raggioIdraulico);
  const double radiceI = std::sqrt(pendenza);
  switch (formula) {
    case Formula::Bazin:
      return ChezyBazin(coefficiente, radiceR) * radiceR * radiceI;
    case Formula::Kutter:
      return ChezyKutter(coefficiente, radiceR) * radiceR * radiceI;
    case Formula::GaucklerStrickler:
      return coefficiente * DueTerzi(raggioIdraulico) * radiceI;
    case Formula::Manning:
      return DueTerzi(raggioIdraulico) * radiceI / coefficiente;
    case Formula::ColebrookWhite:
      return VelocitaColebrook(coefficiente, raggioIdraulico, pendenza);
  }
  return std::numeric_limits<double>::quiet_NaN();
}
