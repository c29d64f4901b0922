#include "network/tubo_rete.h"

#include <cmath>

#include "hydraulics/radici.h"
#include "hydraulics/sezione_esatta.h"

namespace {

constexpr double kSecondiPerMinuto = 60;
constexpr double kMinutiPerOra = 60;
constexpr double kLitriPerMetroCubo = 1000;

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

double RiempimentoLimite(const Condotta& condotta, double limite, double portataPiena) {
  const double aLimite = condotta.Portata(limite);
  if (aLimite <= portataPiena) {
    return limite;
  }
  // Above about 82 % the discharge exceeds the full section's: the limit is
  // then where the rising branch reaches it.
  const auto scarto = [&](double y) { return condotta.Portata(y) / portataPiena - 1; };
  return radici::RadiceSottoB(scarto, limite, aLimite / portataPiena - 1).value_or(limite);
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
