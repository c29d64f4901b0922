/*
 * Turns a computed Progetto into label–value rows in one fixed order: the resistance formula, then
 * the check of the table's pipe, then the sizing and proposed pipe. Numeric rows keep the value
 * and its mask, so formatting waits for RigaProgetto::Testo and the caller's separators. Text rows
 * and the limit labels are built here, with their numbers written using the separators passed in.
 * Quantities stored in metres or cubic metres are scaled to centimetres, millimetres or litres as
 * the rows are made.
 */
#include "calc/righe_progetto.h"

#include <array>

namespace {

constexpr double kCentimetriPerMetro = 100;
constexpr double kLitriPerMetroCubo = 1000;
constexpr double kMillimetriPerMetro = 1000;

const char* const kPortata = "######.#0";
const char* const kAltezza = "###0.0";
const char* const kPercentuale = "##0.0";
const char* const kVelocita = "####.#0";
const char* const kDiametro = "####0.0";
const char* const kTensione = "##0.#0";

std::string Esito(bool rispettato) {
  return rispettato ? "verificata" : "non verificata";
}

std::string Numero(double valore, const char* maschera, const Separatori& s) {
  return FormattaMaschera(valore, maschera, s);
}

// The three limits and their verdicts for one pipe's flow.
void RigheLimiti(const Progetto& p, const MotoDiProgetto& m, const Separatori& s,
                 const std::string& prefisso, std::vector<RigaProgetto>& righe) {
  // Every label starts with 'V' or 'G', so with a prefix, lowering the first byte by the ASCII
  // offset continues the sentence, as in "Tubazione proposta: velocità minima…".
  const std::array<std::string, 3> etichette = EtichetteLimiti(p, s);
  // The verdicts follow the same order as the labels: minimum velocity, maximum velocity, filling.
  const bool esiti[] = {m.velocitaMinimaRispettata, m.velocitaMassimaRispettata,
                        m.riempimentoMassimoRispettato};
  for (std::size_t i = 0; i < etichette.size(); ++i) {
    std::string etichetta = etichette[i];
    if (!prefisso.empty()) {
      etichetta[0] = static_cast<char>(etichetta[0] - 'A' + 'a');  // "Velocità" → "velocità"
    }
    righe.push_back({prefisso + etichetta, Esito(esiti[i])});
  }
}

void RigheMoto(const Progetto& p, const Separatori& s, std::vector<RigaProgetto>& righe) {
  // Called only when the check has a flow.
  const MotoDiProgetto& m = *p.verifica.moto;
  righe.push_back(
      {"Altezza di moto uniforme (cm)", NumeroProgetto{m.altezza * kCentimetriPerMetro, kAltezza}});
  righe.push_back({"Grado di riempimento (%)", NumeroProgetto{m.riempimento, kPercentuale}});
  righe.push_back(
      {"Velocità (cm/sec)", NumeroProgetto{m.velocita * kCentimetriPerMetro, kVelocita}});
  righe.push_back({"Numero di Froude", NumeroProgetto{m.froude, "#0.#0"}});
  righe.push_back(
      {"Altezza critica (cm)", NumeroProgetto{m.altezzaCritica * kCentimetriPerMetro, kAltezza}});
  righe.push_back({"Tensione tangenziale (Pa)", NumeroProgetto{m.sforzoTangenziale, kTensione}});
  righe.push_back({"Regime", std::string(TestoRegime(m.regime))});
  // The minimum-discharge rows appear only when a minimum discharge gave a flow.
  if (const std::optional<MotoDiProgetto>& minimo = p.motoMinimo) {
    righe.push_back({"Altezza con portata minima (cm)",
                     NumeroProgetto{minimo->altezza * kCentimetriPerMetro, kAltezza}});
    righe.push_back({"Velocità con portata minima (cm/sec)",
                     NumeroProgetto{minimo->velocita * kCentimetriPerMetro, kVelocita}});
    righe.push_back({"Tensione tangenziale con portata minima (Pa)",
                     NumeroProgetto{minimo->sforzoTangenziale, kTensione}});
  }
  // The verdicts come last, after any minimum-discharge rows; with a minimum discharge, the first
  // one reflects the velocity at that discharge.
  RigheLimiti(p, m, s, "", righe);
}

}  // namespace

std::array<std::string, 3> EtichetteLimiti(const Progetto& p, const Separatori& s) {
  // Velocity limits are shown in m/sec although flow velocities are shown in cm/sec; the first
  // label says when its verdict comes from the minimum discharge.
  return {
      "Velocità minima " + Numero(p.dati.velocitaMinima, "#0.#0", s) + " m/sec" +
          (p.portataMinima ? " con portata minima" : ""),
      "Velocità massima " + Numero(p.dati.velocitaMassima, "#0.#0", s) + " m/sec",
      "Grado di riempimento massimo " + Numero(p.dati.riempimentoMassimo, kPercentuale, s) + " %"};
}

std::vector<RigaProgetto> RigheVerificaTubo(const Progetto& p, const Separatori& s) {
  std::vector<RigaProgetto> righe = {
      {"Portata di progetto (l/sec)", NumeroProgetto{p.dati.portataProgetto, kPortata}}};
  if (p.portataMinima) {
    righe.push_back({"Portata minima (l/sec)", NumeroProgetto{*p.portataMinima, kPortata}});
  }
  // The maximum discharge is stored in m³/s and scaled, while the design and minimum discharges
  // are shown as they stand.
  righe.push_back({"Portata massima (l/sec)",
                   NumeroProgetto{p.verifica.portataMassima * kLitriPerMetroCubo, kPortata}});
  if (p.verifica.moto) {
    RigheMoto(p, s, righe);
  } else {
    // With no flow, a single verdict row stands in for every flow row and limit row.
    righe.push_back({"Esito", std::string("insufficiente")});
  }
  return righe;
}

std::vector<RigaProgetto> RigheDimensionamento(const Progetto& p, const Separatori& s) {
  std::vector<RigaProgetto> righe;
  // Without a sizing the whole section is left out, even the series row.
  if (!p.dimensionamento) {
    return righe;
  }
  righe.push_back(
      {"Diametro interno minimo (mm)",
       NumeroProgetto{p.dimensionamento->diametroMinimo * kMillimetriPerMetro, kDiametro}});
  righe.push_back({"Serie", std::string(NomeSceltaSerie(p.scelta))});
  // The series is still named when none of its pipes is large enough.
  if (!p.proposta) {
    righe.push_back({"Tubazione proposta", std::string("nessuna tubazione della serie basta")});
    return righe;
  }
  const TuboProposto& tubo = *p.proposta;
  righe.push_back({"Tubazione proposta", tubo.nome});
  righe.push_back(
      {"Tubazione proposta: Ø interno (mm)", NumeroProgetto{tubo.diametroInterno, kDiametro}});
  // When the proposed pipe's check gave no flow, its rows stop at the diameter.
  if (tubo.moto) {
    righe.push_back({"Tubazione proposta: grado di riempimento (%)",
                     NumeroProgetto{tubo.moto->riempimento, kPercentuale}});
    righe.push_back({"Tubazione proposta: velocità (cm/sec)",
                     NumeroProgetto{tubo.moto->velocita * kCentimetriPerMetro, kVelocita}});
    RigheLimiti(p, *tubo.moto, s, "Tubazione proposta: ", righe);
  }
  return righe;
}

std::string RigaProgetto::Testo(const Separatori& separatori) const {
  // A numeric row is formatted only now, with the caller's separators; any other row is returned
  // as stored.
  if (const auto* numero = std::get_if<NumeroProgetto>(&valore)) {
    return FormattaMaschera(numero->valore, numero->maschera, separatori);
  }
  return std::get<std::string>(valore);
}

std::string TestoFormula(Formula formula, double coefficiente, const Separatori& separatori) {
  const LeggeResistenza& legge = Legge(formula);
  // Only the Colebrook–White coefficient carries a unit; MascheraEsatta widens the law's mask so
  // the coefficient is not rounded away.
  const std::string unita = formula == Formula::ColebrookWhite ? " mm" : "";
  return std::string(legge.nome) + " " + legge.simbolo + " = " +
         FormattaMaschera(coefficiente, MascheraEsatta(coefficiente, legge.maschera), separatori) +
         unita;
}

std::vector<RigaProgetto> RigheProgetto(const Progetto& p, const Separatori& s) {
  std::vector<RigaProgetto> righe = {
      {"Formula di resistenza", TestoFormula(p.dati.formula, p.dati.coefficiente, s)}};
  // Both lists are built first, then appended: the check's rows before the sizing's.
  for (auto&& parte : {RigheVerificaTubo(p, s), RigheDimensionamento(p, s)}) {
    righe.insert(righe.end(), parte.begin(), parte.end());
  }
  return righe;
}

std::optional<std::string> NotaSezionePiena(const Progetto& p, const Separatori& s) {
  // The note appears only when there is a flow flagged beyond the full-section discharge; that
  // discharge is stored in m³/s and shown in l/sec.
  if (!p.verifica.moto || !p.verifica.moto->oltrePortataPiena) {
    return std::nullopt;
  }
  return "Nota: la portata di progetto supera quella a sezione piena (" +
         FormattaMaschera(p.verifica.portataPiena * kLitriPerMetroCubo, kPortata, s) +
         " l/sec): presso la sommità il moto è instabile e la condotta può andare in pressione.";
}
