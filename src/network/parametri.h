#pragma once

#include <optional>
#include <string>
#include <variant>

#include "hydraulics/formule.h"
#include "network/rete.h"

// The project parameters, read from their texts, with the defaults of
// Italian practice where the method has one.

enum class Metodo { Corrivazione, Invaso };
enum class TipoRete { Bianche, Nere, Mista };
enum class AllineamentoTubi { Cielo, Fondo };

struct ParametriRete {
  Metodo metodo = Metodo::Corrivazione;
  TipoRete tipo = TipoRete::Mista;
  // Rain curve h = a·tⁿ (h in mm, t in h); nBreve for t < 1 h. No default:
  // required for `bianche` and `mista`.
  std::optional<double> a;       // mm/hⁿ
  std::optional<double> n;       // durations of 1 h and more
  std::optional<double> nBreve;  // under 1 h; empty: n
  double tempoAccesso = 10;      // min
  double w0 = 40;                // m³/ha, small storage for invaso
  double dotazione = 250;        // l/(inhabitant·day)
  double coeffRestituzione = 0.8;
  double coeffPunta = 3;
  Formula formula = Formula::Manning;
  double coefficiente = 0.013;
  std::string serie = "PVC-U SN8 (SDR 34)";  // a commercial series' name
  double dnMinimo = 200;                     // mm: DE for plastic series, DN otherwise
  double riempimentoMassimo = 70;            // %
  double velocitaMinima = 0.5;               // m/s
  double velocitaMassima = 4;                // m/s
  double ricoprimentoMinimo = 1.2;           // m, to the pipe's outside top
  std::optional<double> scavoMassimo;        // m
  double pendenzaMinima = 2;                 // ‰
  std::optional<double> pendenzaMassima;     // ‰
  AllineamentoTubi allineamento = AllineamentoTubi::Cielo;
  double saltoMinimo = 0;  // m, at a manhole
};

// The keys of the project file, in the order the file and the window list
// them.
inline constexpr const char* kChiaviParametri[] = {
    "metodo",
    "tipo_rete",
    "a",
    "n",
    "n_breve",
    "tempo_accesso_min",
    "w0_m3_ha",
    "dotazione_l_ab_g",
    "coeff_restituzione",
    "coeff_punta",
    "formula",
    "coefficiente",
    "serie",
    "dn_minimo_mm",
    "riempimento_max_perc",
    "velocita_min_m_s",
    "velocita_max_m_s",
    "ricoprimento_min_m",
    "scavo_max_m",
    "pendenza_min_permille",
    "pendenza_max_permille",
    "allineamento",
    "salto_min_m",
};

// The parameters the texts give, or one Italian sentence saying what is
// wrong with them: a, n missing for `bianche` or `mista`; an unknown law,
// series, method, network type or alignment; a `formula` without
// `coefficiente` (a `coefficiente` alone is Manning's); a number that does
// not read whole or is not finite; a number outside its range (a, n,
// n_breve, the coefficient, the maximum velocity, excavation and slopes
// above 0, the filling limit above 0 and at most 100, the others not
// negative); a minimum slope above the maximum. Blanks around a text are
// ignored; keys the design does not use are left alone.
std::variant<ParametriRete, std::string> LeggiParametri(const TestiParametri& testi);

// The same reading, with the key whose text is wrong (empty when the problem
// is not one key's), for a window that marks the cell.
struct ProblemaParametri {
  std::string chiave;
  std::string messaggio;
};
std::variant<ParametriRete, ProblemaParametri> LeggiParametriPerChiave(const TestiParametri& testi);

// The texts of the parameters, as the project file stores them: numbers with
// the point, every key written.
TestiParametri TestiDi(const ParametriRete& parametri);

const char* NomeMetodo(Metodo metodo);           // "corrivazione", "invaso"
const char* NomeTipoRete(TipoRete tipo);         // "bianche", "nere", "mista"
const char* NomeAllineamento(AllineamentoTubi);  // "cielo", "fondo"
