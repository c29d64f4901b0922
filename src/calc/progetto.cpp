#include "calc/progetto.h"

#include <cmath>

namespace {

constexpr double kMillimetriPerMetro = 1000;
constexpr double kDecimiPerMillimetro = 10;

DatiDimensionamento PerDimensionare(const DatiVerifica& d) {
  return {d.formula, d.coefficiente, d.pendenza, d.portataProgetto, d.riempimentoMassimo};
}

// How the design discharge would run in a pipe of this internal diameter.
std::optional<MotoDiProgetto> MotoNelTubo(DatiVerifica dati, double diametroInterno) {
  dati.diametro = diametroInterno;
  const std::optional<RisultatoVerifica> verifica = Verifica(dati);
  return verifica ? verifica->moto : std::nullopt;
}

std::optional<TuboProposto> Proposta(const DatiVerifica& dati, double diametroMinimo, int scelta) {
  if (scelta <= 0 || scelta >= NumeroSceltePerSerie()) {
    const double interno = std::ceil(diametroMinimo * kMillimetriPerMetro * kDecimiPerMillimetro) /
                           kDecimiPerMillimetro;
    return TuboProposto{kDiametroLibero, 0, interno, MotoNelTubo(dati, interno)};
  }
  const Tubo* tubo = PrimoTuboAdatto(SerieTubazioni()[scelta - 1], diametroMinimo);
  if (tubo == nullptr) {
    return std::nullopt;
  }
  return TuboProposto{tubo->nome, tubo->diametroEsterno, tubo->diametroInterno,
                      MotoNelTubo(dati, tubo->diametroInterno)};
}

}  // namespace

int NumeroSceltePerSerie() {
  return static_cast<int>(SerieTubazioni().size()) + 1;
}

const char* NomeSceltaSerie(int scelta) {
  return scelta <= 0 || scelta >= NumeroSceltePerSerie() ? kDiametroLibero
                                                         : SerieTubazioni()[scelta - 1].nome;
}

std::optional<Progetto> CalcolaProgetto(const DatiVerifica& dati, int scelta) {
  const std::optional<RisultatoVerifica> verifica = Verifica(dati);
  if (!verifica) {
    return std::nullopt;
  }
  Progetto progetto{dati, *verifica, DiametroMinimo(PerDimensionare(dati)), scelta, {}};
  if (progetto.dimensionamento) {
    progetto.proposta = Proposta(dati, progetto.dimensionamento->diametroMinimo, scelta);
  }
  return progetto;
}
