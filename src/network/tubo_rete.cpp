#include "network/tubo_rete.h"

#include <cmath>

#include "hydraulics/radici.h"
#include "hydraulics/sezione_esatta.h"

namespace {

constexpr double kSecondiPerMinuto = 60;
constexpr double kMinutiPerOra = 60;
constexpr double kLitriPerMetroCubo = 1000;
// At 90 % full every law carries more than the full section: the area is
// 0.948 of the full one, the hydraulic radius 1.19 times the full one, and
// each law's velocity grows at least as √R. The maximum lies above it (0.94
// for Manning), so below it the discharge rises.
constexpr double kSopraPiena = 0.9;

}  // namespace

PioggiaTratto Pioggia(const CaricoTratto& c, double velocita, double areaBagnata) {
  PioggiaTratto p;
  if (c.metodo == Metodo::Corrivazione) {
    p.tempoValle = c.tempoMonte + c.lunghezza / velocita / kSecondiPerMinuto;
    const double ore = p.tempoValle / kMinutiPerOra;
    const double esponente = ore < 1 ? c.nBreve : c.n;
    p.intensita = c.a * std::pow(ore, esponente - 1);
    p.portataBianca = c.portataPerIntensita * p.intensita;
  } else if (c.areaM2 > 0) {
    p.volumeSpecifico = (c.volumeFisso + c.lunghezza * areaBagnata) / c.areaM2;
    p.coeffUdometrico = c.fattoreU / std::pow(p.volumeSpecifico, c.esponenteU);
    p.portataBianca = p.coeffUdometrico * c.areaHa / kLitriPerMetroCubo;
  }
  if (!c.bianca) {
    p.portataBianca = 0;
  }
  return p;
}

Bilancio BilancioA(const Condotta& condotta, const CaricoTratto& carico, double riempimento) {
  const SezioneBagnata s = SezioneEsatta(condotta.diametro, riempimento);
  const double v = VelocitaUniforme(condotta.formula, condotta.coefficiente, s.raggioIdraulico,
                                    condotta.pendenza);
  double richiesta = carico.portataNera;
  if (carico.bianca) {
    richiesta += Pioggia(carico, v, s.area).portataBianca;
  }
  return {s.area * v, richiesta};
}

AlLimite ProvaAlLimite(const Condotta& condotta, const CaricoTratto& carico, double limite) {
  const double piena = condotta.Portata(1);
  const Bilancio aLimite = BilancioA(condotta, carico, limite);
  if (aLimite.portataTubo < piena && limite < kSopraPiena) {
    return {limite, aLimite.Scarto()};
  }
  // The limit is where the rising branch reaches the full section's
  // discharge, below kSopraPiena.
  const double sopra = std::fmin(limite, kSopraPiena);
  const double qSopra = sopra == limite ? aLimite.portataTubo : condotta.Portata(sopra);
  const auto scarto = [&](double y) { return condotta.Portata(y) / piena - 1; };
  const double y = radici::RadiceSottoB(scarto, sopra, qSopra / piena - 1).value_or(sopra);
  return {y, BilancioA(condotta, carico, y).Scarto()};
}

std::optional<double> RiempimentoDiProgetto(const Condotta& condotta, const CaricoTratto& carico,
                                            double sopra, double scartoSopra) {
  const auto scarto = [&](double y) { return BilancioA(condotta, carico, y).Scarto(); };
  return radici::RadiceSottoB(scarto, sopra, scartoSopra);
}

std::optional<double> RiempimentoPerPortata(const Condotta& condotta, double portata,
                                            double sopra) {
  const auto scarto = [&](double y) { return condotta.Portata(y) / portata - 1; };
  return radici::RadiceSottoB(scarto, sopra, scarto(sopra));
}
