#pragma once

#include <cmath>
#include <optional>
#include <span>
#include <string_view>

// The resistance laws of uniform flow, in the order the window lists them;
// Bazin first, the law the program has always used.
enum class Formula { Bazin, Kutter, GaucklerStrickler, Manning, ColebrookWhite };

inline constexpr double kGravita = 9.81;                 // m/s²
inline constexpr double kViscositaCinematica = 1.31e-6;  // m²/s, water at 10 °C
// Bazin's χ = 87 / (1 + γ / √R).
inline constexpr double kNumeratoreBazin = 87;

// A commonly tabulated coefficient: the text the roughness box lists (the
// value written with a point, a colon, a short Italian description) and the
// value it stands for, in the law's unit.
struct Preimpostazione {
  const char* testo;
  double valore;
};

// Everything the window, the report and the files show of one law, written
// once here.
struct LeggeResistenza {
  Formula formula;
  const char* nome;          // "Bazin", the item of the law's list
  const char* etichetta;     // label of the roughness box, at most 24 characters
  const char* titoloReport;  // report heading before the coefficient, two trailing blanks
  const char* titoloFile;    // text-file heading before the coefficient, one trailing blank
  const char* maschera;      // mask of the coefficient in the report heading
  const char* simbolo;       // the coefficient's symbol, for a "Formula di resistenza" row
  std::span<const Preimpostazione> preimpostazioni;
  // The preset a newly picked law opens on: a typical value for sewers in
  // service, not the smoothest of the list.
  std::size_t predefinita;
};

// All the laws, in the order of the enum.
std::span<const LeggeResistenza> LeggiResistenza();

// The law's row. An enum value outside the five raises std::out_of_range.
const LeggeResistenza& Legge(Formula formula);

// The law whose name is nome exactly; none for any other text.
std::optional<Formula> FormulaDiNome(std::string_view nome);

// A positive finite number: the rule every typed input follows.
inline bool PositivoFinito(double valore) {
  return std::isfinite(valore) && valore > 0;
}

// The input rule of a law: one of the five, a positive finite coefficient and
// a positive finite slope; otherwise nothing is computed.
bool IngressiLeggeValidi(Formula formula, double coefficiente, double pendenza);

// Mean velocity (m/s) of uniform flow by the law, for a hydraulic radius
// (m, ≥ 0), a slope (m/m, > 0) and the law's coefficient as the user types it:
// Bazin's γ, Kutter's m, Strickler's ks (m^⅓/s), Manning's n (s/m^⅓), the
// Colebrook-White roughness ε in millimetres. The velocity is 0 at a zero
// hydraulic radius, and also where Colebrook-White's logarithm is not negative
// (a film of water so thin, or so slow, that the law gives no positive
// velocity): the law is outside its range there and the water is taken as
// still.
double VelocitaUniforme(Formula formula, double coefficiente, double raggioIdraulico,
                        double pendenza);
