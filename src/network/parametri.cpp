/*
 * Turns the project file's key-to-text map into a ParametriRete, and back. One Lettura wraps the
 * texts and keeps only the first problem reported. LeggiScelte, LeggiLegge, LeggiNumeri and
 * Controlla run in that order on it, and each leaves the default wherever a key's text is empty.
 * The Nome functions index the same name tables that Scelta matches against, so each enum's order
 * and its table's order must agree.
 */
#include "network/parametri.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "calc/valore_numerico.h"
#include "hydraulics/serie_tubazioni.h"

namespace {

using Esito = std::variant<ParametriRete, ProblemaParametri>;

// The text under a key without its surrounding blanks; empty when missing.
std::string Testo(const TestiParametri& testi, const char* chiave) {
  const auto it = testi.find(chiave);
  if (it == testi.end()) {
    return {};
  }
  const std::string& t = it->second;
  const auto inizio = t.find_first_not_of(" \t\r\n");
  if (inizio == std::string::npos) {
    return {};
  }
  const auto fine = t.find_last_not_of(" \t\r\n");
  // Keeps the span from the first to the last non-blank character: for "  2.5 ", inizio is 2 and
  // fine is 4, giving "2.5".
  return t.substr(inizio, fine - inizio + 1);
}

// One key's reading: the first problem found stops the others.
class Lettura {
 public:
  explicit Lettura(const TestiParametri& testi) : testi_(testi) {}

  bool Fallita() const { return problema_.has_value(); }
  const ProblemaParametri& Problema() const { return *problema_; }
  void Segnala(const char* chiave, std::string messaggio) {
    // Later problems are dropped, so the key reported is the one whose check ran first in call
    // order.
    if (!problema_) {
      problema_ = ProblemaParametri{chiave, std::move(messaggio)};
    }
  }

  // A number read whole and finite, kept where it is; empty text keeps the
  // default. minimo/massimo bound it (inclusive unless aperto).
  std::optional<double> Numero(const char* chiave, double minimo, bool minimoAperto,
                               double massimo = INFINITY) {
    const std::string t = Testo(testi_, chiave);
    if (t.empty()) {
      return std::nullopt;
    }
    const LetturaNumerica letto = LeggiNumero(t);
    // A text that is not read whole, or that gives inf or nan, is refused.
    if (!letto.intero || !std::isfinite(letto.valore)) {
      Segnala(chiave, "il parametro «" + std::string(chiave) + "» non è un numero: «" + t + "»");
      return std::nullopt;
    }
    const double v = letto.valore;
    // With minimoAperto the lower bound is exclusive: with minimo 0, "0" is refused and "0.001"
    // passes. The upper bound is always inclusive, so a filling of 100 passes.
    if (v < minimo || (minimoAperto && v == minimo) || v > massimo) {
      Segnala(chiave,
              "il parametro «" + std::string(chiave) + "» è fuori dall'intervallo ammesso: " + t);
      return std::nullopt;
    }
    return v;
  }
  // For fields with a default: the field is written only when a valid number was read, so empty or
  // wrong text leaves the default in place.
  void Numero(const char* chiave, double& valore, double minimo, bool minimoAperto,
              double massimo = INFINITY) {
    if (const auto v = Numero(chiave, minimo, minimoAperto, massimo)) {
      valore = *v;
    }
  }

  // One of the names, by its position; none when empty, a problem when
  // unknown.
  template <class Nomi>
  std::optional<std::size_t> Scelta(const char* chiave, const Nomi& nomi, const char* cosa) {
    const std::string t = Testo(testi_, chiave);
    if (t.empty()) {
      return std::nullopt;
    }
    // The position returned is cast to the enum by the caller: "nere" gives 1, which is
    // TipoRete::Nere. Matching is exact, so "Nere" is unknown.
    std::size_t i = 0;
    for (const auto& nome : nomi) {
      if (t == nome) {
        return i;
      }
      ++i;
    }
    Segnala(chiave, std::string(cosa) + " sconosciuto: «" + t + "»");
    return std::nullopt;
  }

  std::string TestoDi(const char* chiave) const { return Testo(testi_, chiave); }

 private:
  const TestiParametri& testi_;
  std::optional<ProblemaParametri> problema_;
};

constexpr const char* kMetodi[] = {"corrivazione", "invaso"};
constexpr const char* kTipi[] = {"bianche", "nere", "mista"};
constexpr const char* kAllineamenti[] = {"cielo", "fondo"};

void LeggiScelte(Lettura& l, ParametriRete& p) {
  if (const auto i = l.Scelta("metodo", kMetodi, "metodo")) {
    p.metodo = static_cast<Metodo>(*i);
  }
  if (const auto i = l.Scelta("tipo_rete", kTipi, "tipo di rete")) {
    p.tipo = static_cast<TipoRete>(*i);
  }
  if (const auto i = l.Scelta("allineamento", kAllineamenti, "allineamento")) {
    p.allineamento = static_cast<AllineamentoTubi>(*i);
  }
  // The series name is checked against the names SerieTubazioni lists, not a fixed table.
  const std::string serie = l.TestoDi("serie");
  if (!serie.empty()) {
    bool trovata = false;
    for (const Serie& s : SerieTubazioni()) {
      trovata = trovata || serie == s.nome;
    }
    if (trovata) {
      p.serie = serie;
    } else {
      l.Segnala("serie", "serie di tubazioni sconosciuta: «" + serie + "»");
    }
  }
}

// The law and its coefficient: a law named needs its coefficient; a
// coefficient alone is Manning's.
void LeggiLegge(Lettura& l, ParametriRete& p) {
  const std::string formula = l.TestoDi("formula");
  // The coefficient is read before the formula is looked up, so if both are wrong, the
  // coefficient's problem is the one kept.
  const auto coefficiente = l.Numero("coefficiente", 0, true);
  if (!formula.empty()) {
    const std::optional<Formula> f = FormulaDiNome(formula);
    if (!f) {
      l.Segnala("formula", "formula di resistenza sconosciuta: «" + formula + "»");
      return;
    }
    // The empty-text test tells a missing coefficient from a wrong one: a wrong text has already
    // been reported by Numero.
    if (!coefficiente && l.TestoDi("coefficiente").empty()) {
      l.Segnala("coefficiente", "la formula «" + formula + "» richiede il «coefficiente»");
      return;
    }
    p.formula = *f;
  }
  // A coefficient with no formula keeps the default law, Manning.
  if (coefficiente) {
    p.coefficiente = *coefficiente;
  }
}

void LeggiNumeri(Lettura& l, ParametriRete& p) {
  // These optional fields have no default, so the optional result is stored as it is: an empty
  // text leaves them empty.
  p.a = l.Numero("a", 0, true);
  p.n = l.Numero("n", 0, true);
  p.nBreve = l.Numero("n_breve", 0, true);
  l.Numero("tempo_accesso_min", p.tempoAccesso, 0, false);
  l.Numero("w0_m3_ha", p.w0, 0, false);
  l.Numero("dotazione_l_ab_g", p.dotazione, 0, false);
  l.Numero("coeff_restituzione", p.coeffRestituzione, 0, false);
  l.Numero("coeff_punta", p.coeffPunta, 0, false);
  l.Numero("dn_minimo_mm", p.dnMinimo, 0, false);
  l.Numero("riempimento_max_perc", p.riempimentoMassimo, 0, true, 100);
  l.Numero("velocita_min_m_s", p.velocitaMinima, 0, false);
  l.Numero("velocita_max_m_s", p.velocitaMassima, 0, true);
  l.Numero("ricoprimento_min_m", p.ricoprimentoMinimo, 0, false);
  p.scavoMassimo = l.Numero("scavo_max_m", 0, true);
  l.Numero("pendenza_min_permille", p.pendenzaMinima, 0, true);
  p.pendenzaMassima = l.Numero("pendenza_max_permille", 0, true);
  l.Numero("salto_min_m", p.saltoMinimo, 0, false);
}

void Controlla(Lettura& l, const ParametriRete& p) {
  // The key named is "n" when a is present and "a" otherwise. For example, a = 30 with n empty
  // marks "n".
  if (p.tipo != TipoRete::Nere && (!p.a || !p.n) && !l.Fallita()) {
    l.Segnala(p.a ? "n" : "a",
              "la curva di pioggia richiede «a» e «n» per le reti bianche e miste");
  }
  // Both slopes are compared in ‰ as stored; the test runs only when a maximum is given.
  if (p.pendenzaMassima && p.pendenzaMinima > *p.pendenzaMassima) {
    l.Segnala("pendenza_min_permille", "la pendenza minima supera la pendenza massima");
  }
}

std::string TestoNumero(double valore) {
  char buffer[32];
  // to_chars with no format writes the shortest text that reads back to the same double, always
  // with a point whatever the locale.
  const auto fine = std::to_chars(std::begin(buffer), std::end(buffer), valore).ptr;
  return std::string(buffer, fine);
}

std::string TestoNumero(const std::optional<double>& valore) {
  // An empty optional becomes empty text, which the reading treats as absent, so it reads back
  // empty.
  return valore ? TestoNumero(*valore) : std::string();
}

}  // namespace

std::variant<ParametriRete, ProblemaParametri> LeggiParametriPerChiave(
    const TestiParametri& testi) {
  Lettura l(testi);
  ParametriRete p;
  // Order matters: it decides which problem is kept, and Controlla needs p.tipo, p.a and the
  // slopes already filled in.
  LeggiScelte(l, p);
  LeggiLegge(l, p);
  LeggiNumeri(l, p);
  Controlla(l, p);
  if (l.Fallita()) {
    // Even after a problem, p holds partial values, but only the problem is returned.
    return l.Problema();
  }
  return p;
}

std::variant<ParametriRete, std::string> LeggiParametri(const TestiParametri& testi) {
  auto letti = LeggiParametriPerChiave(testi);
  if (auto* problema = std::get_if<ProblemaParametri>(&letti)) {
    return problema->messaggio;
  }
  return std::get<ParametriRete>(letti);
}

TestiParametri TestiDi(const ParametriRete& p) {
  return {
      {"metodo", NomeMetodo(p.metodo)},
      {"tipo_rete", NomeTipoRete(p.tipo)},
      {"a", TestoNumero(p.a)},
      {"n", TestoNumero(p.n)},
      {"n_breve", TestoNumero(p.nBreve)},
      {"tempo_accesso_min", TestoNumero(p.tempoAccesso)},
      {"w0_m3_ha", TestoNumero(p.w0)},
      {"dotazione_l_ab_g", TestoNumero(p.dotazione)},
      {"coeff_restituzione", TestoNumero(p.coeffRestituzione)},
      {"coeff_punta", TestoNumero(p.coeffPunta)},
      {"formula", Legge(p.formula).nome},
      {"coefficiente", TestoNumero(p.coefficiente)},
      {"serie", p.serie},
      {"dn_minimo_mm", TestoNumero(p.dnMinimo)},
      {"riempimento_max_perc", TestoNumero(p.riempimentoMassimo)},
      {"velocita_min_m_s", TestoNumero(p.velocitaMinima)},
      {"velocita_max_m_s", TestoNumero(p.velocitaMassima)},
      {"ricoprimento_min_m", TestoNumero(p.ricoprimentoMinimo)},
      {"scavo_max_m", TestoNumero(p.scavoMassimo)},
      {"pendenza_min_permille", TestoNumero(p.pendenzaMinima)},
      {"pendenza_max_permille", TestoNumero(p.pendenzaMassima)},
      {"allineamento", NomeAllineamento(p.allineamento)},
      {"salto_min_m", TestoNumero(p.saltoMinimo)},
  };
}

const char* NomeMetodo(Metodo metodo) {
  // The enum's value indexes the table directly, with no bounds check.
  return kMetodi[static_cast<std::size_t>(metodo)];
}

const char* NomeTipoRete(TipoRete tipo) {
  return kTipi[static_cast<std::size_t>(tipo)];
}

const char* NomeAllineamento(AllineamentoTubi allineamento) {
  return kAllineamenti[static_cast<std::size_t>(allineamento)];
}
