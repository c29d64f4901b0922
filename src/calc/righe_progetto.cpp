#include "calc/righe_progetto.h"

namespace {

constexpr double kCentimetriPerMetro = 100;
constexpr double kLitriPerMetroCubo = 1000;
constexpr double kMillimetriPerMetro = 1000;

const char* const kPortata = "######.#0";
const char* const kAltezza = "###0.0";
const char* const kPercentuale = "##0.0";
const char* const kVelocita = "####.#0";
const char* const kDiametro = "####0.0";

std::string Esito(bool rispettato) {
  return rispettato ? "verificata" : "non verificata";
}

void RigheMoto(const Progetto& p, const Separatori& s, std::vector<RigaProgetto>& righe) {
  const MotoDiProgetto& m = *p.verifica.moto;
  const auto numero = [&s](double valore, const char* maschera) {
    return FormattaMaschera(valore, maschera, s);
  };
  righe.push_back(
      {"Altezza di moto uniforme (cm)", NumeroProgetto{m.altezza * kCentimetriPerMetro, kAltezza}});
  righe.push_back({"Grado di riempimento (%)", NumeroProgetto{m.riempimento, kPercentuale}});
  righe.push_back(
      {"Velocità (cm/sec)", NumeroProgetto{m.velocita * kCentimetriPerMetro, kVelocita}});
  righe.push_back({"Numero di Froude", NumeroProgetto{m.froude, "#0.#0"}});
  righe.push_back(
      {"Altezza critica (cm)", NumeroProgetto{m.altezzaCritica * kCentimetriPerMetro, kAltezza}});
  righe.push_back({"Tensione tangenziale (Pa)", NumeroProgetto{m.sforzoTangenziale, "##0.#0"}});
  righe.push_back({"Regime", std::string(TestoRegime(m.regime))});
  righe.push_back({"Velocità minima " + numero(p.dati.velocitaMinima, "#0.#0") + " m/sec",
                   Esito(m.velocitaMinimaRispettata)});
  righe.push_back({"Velocità massima " + numero(p.dati.velocitaMassima, "#0.#0") + " m/sec",
                   Esito(m.velocitaMassimaRispettata)});
  righe.push_back(
      {"Grado di riempimento massimo " + numero(p.dati.riempimentoMassimo, kPercentuale) + " %",
       Esito(m.riempimentoMassimoRispettato)});
}

void RigheDimensionamento(const Progetto& p, const Separatori& s,
                          std::vector<RigaProgetto>& righe) {
  if (!p.dimensionamento) {
    return;
  }
  righe.push_back(
      {"Diametro interno minimo (mm)",
       NumeroProgetto{p.dimensionamento->diametroMinimo * kMillimetriPerMetro, kDiametro}});
  righe.push_back({"Tubazione proposta",
                   p.proposta
                       ? p.proposta->nome + ", Ø interno " +
                             FormattaMaschera(p.proposta->diametroInterno, kDiametro, s) + " mm"
                       : std::string("nessuna tubazione della serie basta")});
}

}  // namespace

std::string RigaProgetto::Testo(const Separatori& separatori) const {
  if (const auto* numero = std::get_if<NumeroProgetto>(&valore)) {
    return FormattaMaschera(numero->valore, numero->maschera, separatori);
  }
  return std::get<std::string>(valore);
}

std::string TestoFormula(Formula formula, double coefficiente, const Separatori& separatori) {
  const LeggeResistenza& legge = Legge(formula);
  const std::string unita = formula == Formula::ColebrookWhite ? " mm" : "";
  return std::string(legge.nome) + " " + legge.simbolo + " = " +
         FormattaMaschera(coefficiente, legge.maschera, separatori) + unita;
}

std::vector<RigaProgetto> RigheProgetto(const Progetto& p, const Separatori& s) {
  std::vector<RigaProgetto> righe = {
      {"Formula di resistenza", TestoFormula(p.dati.formula, p.dati.coefficiente, s)},
      {"Portata di progetto (l/sec)", NumeroProgetto{p.dati.portataProgetto, kPortata}},
      {"Portata massima (l/sec)",
       NumeroProgetto{p.verifica.portataMassima * kLitriPerMetroCubo, kPortata}},
  };
  if (p.verifica.moto) {
    RigheMoto(p, s, righe);
  } else {
    righe.push_back({"Esito", std::string("insufficiente")});
  }
  RigheDimensionamento(p, s, righe);
  return righe;
}

std::optional<std::string> NotaSezionePiena(const Progetto& p, const Separatori& s) {
  if (!p.verifica.moto || !p.verifica.moto->oltrePortataPiena) {
    return std::nullopt;
  }
  return "Nota: la portata di progetto supera quella a sezione piena (" +
         FormattaMaschera(p.verifica.portataPiena * kLitriPerMetroCubo, kPortata, s) +
         " l/sec): presso la sommità il moto è instabile e la condotta può andare in pressione.";
}
