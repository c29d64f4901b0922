/*
 * Turns the project's parameter texts into the rows of the report's parameter tables.
 * RigheParametri reads the texts with LeggiParametri; on failure it returns only the message,
 * otherwise five groups in a fixed order. All groups share one Righe helper that formats numbers
 * in the locale and marks each row as from the project or the default, by whether its key holds
 * any non-blank text. Sources for the pipe series, the flow method and the resistance coefficients
 * are appended to their rows.
 */
#include "network_report/righe_parametri.h"

#include <optional>
#include <variant>

#include "hydraulics/formule.h"
#include "hydraulics/serie_tubazioni.h"
#include "network/parametri.h"

namespace {

const char* const kPredefinito = "predefinito";
const char* const kDiProgetto = "dato di progetto";
const char* const kCircolare = "Circolare Min. LL.PP. n. 11633 del 7 gennaio 1974";

class Righe {
 public:
  // Holds references only, so it must not outlive testi and locale; it lives only inside
  // RigheParametri.
  Righe(const TestiParametri& testi, const QLocale& locale) : testi_(testi), locale_(locale) {}

  // Where the value comes from: the project's own text, or the default.
  std::string Origine(const char* chiave) const {
    const auto trovato = testi_.find(chiave);
    // A missing key, or one whose text is only spaces and tabs, counts as the default.
    return trovato != testi_.end() && trovato->second.find_first_not_of(" \t") != std::string::npos
               ? kDiProgetto
               : kPredefinito;
  }

  std::string Numero(std::optional<double> valore) const {
    // 'g' with 10 significant digits drops trailing zeros, so 0.50 reads "0,5" in an Italian
    // locale; a missing value shows as a dash.
    return valore ? locale_.toString(*valore, 'g', 10).toStdString() : "—";
  }

  RigaParametro Riga(const std::string& nome, const char* chiave, std::optional<double> valore,
                     const char* unita, const std::string& fonte = {}) const {
    const std::string origine = Origine(chiave);
    // A source, when given, follows the origin after "; ", e.g. "predefinito; curva del progetto".
    return {nome, Numero(valore), unita, fonte.empty() ? origine : origine + "; " + fonte};
  }

  RigaParametro Testo(const char* nome, const char* chiave, const std::string& valore,
                      const std::string& fonte = {}) const {
    const std::string origine = Origine(chiave);
    // Text rows carry no unit.
    return {nome, valore, "", fonte.empty() ? origine : origine + "; " + fonte};
  }

 private:
  const TestiParametri& testi_;
  const QLocale& locale_;
};

std::string FonteSerie(const std::string& nome) {
  // The first series with the name gives its source; an unknown name gives none, and the row then
  // shows its origin alone.
  for (const Serie& serie : SerieTubazioni()) {
    if (nome == serie.nome) {
      return serie.fonte;
    }
  }
  return {};
}

std::string FonteMetodo(Metodo metodo) {
  // Any method other than Corrivazione is described as the invaso method.
  return metodo == Metodo::Corrivazione
             ? "metodo della corrivazione: Q = φ·i·A, i alla durata del tempo di corrivazione"
             : "metodo dell'invaso: u = 2168·n·(φ·a)^(1/n) / w^((1−n)/n)";
}

GruppoParametri Pioggia(const Righe& r, const ParametriRete& p) {
  return {"Pioggia",
          {r.Testo("Tipo di rete", "tipo_rete", NomeTipoRete(p.tipo)),
           r.Testo("Metodo", "metodo", NomeMetodo(p.metodo), FonteMetodo(p.metodo)),
           r.Riga("Curva di possibilità pluviometrica h = a·tⁿ: a", "a", p.a, "mm/hⁿ",
                  "curva del progetto"),
           r.Riga("Esponente n (durate di 1 h e oltre)", "n", p.n, ""),
           r.Riga("Esponente n per durate sotto 1 h", "n_breve", p.nBreve ? p.nBreve : p.n, ""),
           r.Riga("Tempo di accesso", "tempo_accesso_min", p.tempoAccesso, "min"),
           r.Riga("Volume dei piccoli invasi w0", "w0_m3_ha", p.w0, "m³/ha")}};
}

GruppoParametri AcqueNere(const Righe& r, const ParametriRete& p) {
  return {"Acque nere",
          {r.Riga("Dotazione idrica", "dotazione_l_ab_g", p.dotazione, "l/(ab·g)"),
           r.Riga("Coefficiente di restituzione α", "coeff_restituzione", p.coeffRestituzione, ""),
           r.Riga("Coefficiente di punta Cp", "coeff_punta", p.coeffPunta, "")}};
}

// The coefficient's unit, and the table its usual values come from (as the
// README's sources list them).
struct Coefficiente {
  const char* unita;
  const char* fonte;
};

Coefficiente DatiCoefficiente(Formula formula) {
  switch (formula) {
    case Formula::Bazin:
      return {"m^½", "valori tradizionali di Bazin"};
    case Formula::Kutter:
      return {"m^½", "Städtisches Strassenwesen und Städtereinigung, p. 248"};
    case Formula::GaucklerStrickler:
      return {"m^⅓/s", "G. Morgenschweis, Hydrometrie, Springer 2010, tab. 2.1"};
    case Formula::Manning:
      return {"s/m^⅓", "V. T. Chow, Open-Channel Hydraulics, 1959, tab. 5-6"};
    case Formula::ColebrookWhite:
      return {"mm", "DWA-A 110 (2006), scabrezza operativa kb"};
  }
  // Reached only for a value outside the listed formulas, which then shows no unit and no source.
  return {"", ""};
}

GruppoParametri Tubazioni(const Righe& r, const ParametriRete& p) {
  const LeggeResistenza& legge = Legge(p.formula);
  const Coefficiente coefficiente = DatiCoefficiente(p.formula);
  return {"Tubazioni e resistenza",
          {r.Testo("Formula di resistenza", "formula", legge.nome),
           r.Riga(std::string("Coefficiente di resistenza ") + legge.simbolo, "coefficiente",
                  p.coefficiente, coefficiente.unita, coefficiente.fonte),
           r.Testo("Serie di tubazioni", "serie", p.serie, FonteSerie(p.serie)),
           r.Riga("Diametro nominale minimo", "dn_minimo_mm", p.dnMinimo, "mm")}};
}

GruppoParametri Limiti(const Righe& r, const ParametriRete& p) {
  return {"Limiti",
          {r.Riga("Grado di riempimento massimo", "riempimento_max_perc", p.riempimentoMassimo, "%",
                  "scelta di progetto"),
           r.Riga("Velocità minima", "velocita_min_m_s", p.velocitaMinima, "m/s", kCircolare),
           r.Riga("Velocità massima", "velocita_max_m_s", p.velocitaMassima, "m/s", kCircolare),
           r.Riga("Ricoprimento minimo", "ricoprimento_min_m", p.ricoprimentoMinimo, "m"),
           r.Riga("Profondità di scavo massima", "scavo_max_m", p.scavoMassimo, "m"),
           r.Riga("Pendenza minima", "pendenza_min_permille", p.pendenzaMinima, "‰"),
           r.Riga("Pendenza massima", "pendenza_max_permille", p.pendenzaMassima, "‰")}};
}

GruppoParametri Quote(const Righe& r, const ParametriRete& p) {
  return {"Quote",
          {r.Testo("Allineamento nei pozzetti", "allineamento",
                   p.allineamento == AllineamentoTubi::Cielo ? "cielo (allineamento dei cieli)"
                                                             : "fondo (allineamento dei fondi)"),
           r.Riga("Salto minimo nei pozzetti", "salto_min_m", p.saltoMinimo, "m")}};
}

}  // namespace

ParametriRelazione RigheParametri(const TestiParametri& testi, const QLocale& locale) {
  const auto letti = LeggiParametri(testi);
  // A string alternative means the texts did not read; the groups stay empty and only the message
  // is returned.
  if (const auto* errore = std::get_if<std::string>(&letti)) {
    return {{}, *errore};
  }
  const auto& p = std::get<ParametriRete>(letti);
  const Righe righe(testi, locale);
  return {{Pioggia(righe, p), AcqueNere(righe, p), Tubazioni(righe, p), Limiti(righe, p),
           Quote(righe, p)},
          {}};
}
