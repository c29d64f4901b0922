/*
 * Puts together the check of the table's pipe and the sizing for its design discharge.
 * CalcolaProgetto validates the inputs, runs Verifica on the given diameter, computes the minimum
 * diameter, and asks Proposta for a pipe at or above it, either from a commercial series or as a
 * free diameter. Each flow of a proposed pipe is found by rerunning Verifica on a copy of the
 * inputs with its internal diameter and discharge put in. With a minimum discharge, the flow at
 * that discharge is also computed, and its velocity replaces the design flow's minimum-velocity
 * verdict.
 */
#include "calc/progetto.h"

#include <cmath>

namespace {

constexpr double kMillimetriPerMetro = 1000;
constexpr double kDecimiPerMillimetro = 10;
constexpr double kPercento = 100;

// Sizing takes only the law, coefficient, slope, design discharge and filling limit; the diameter
// and velocity limits play no part.
DatiDimensionamento PerDimensionare(const DatiVerifica& d) {
  return {d.formula, d.coefficiente, d.pendenza, d.portataProgetto, d.riempimentoMassimo};
}

// How a discharge would run in a pipe of this internal diameter.
std::optional<MotoDiProgetto> MotoNelTubo(DatiVerifica dati, double diametroInterno,
                                          double portata) {
  dati.diametro = diametroInterno;
  dati.portataProgetto = portata;
  const std::optional<RisultatoVerifica> verifica = Verifica(dati);
  // No check result and a check without a flow both give none.
  return verifica ? verifica->moto : std::nullopt;
}

// Self-cleansing is checked at the minimum flow, not at the peak.
void VelocitaMinimaConPortataMinima(std::optional<MotoDiProgetto>& moto,
                                    const std::optional<MotoDiProgetto>& motoMinimo,
                                    double velocitaMinima) {
  // When either flow is missing, nothing changes, so the design flow keeps its own verdict.
  if (moto && motoMinimo) {
    moto->velocitaMinimaRispettata = motoMinimo->velocita >= velocitaMinima;
  }
}

// The design discharge in the pipe, and the minimum discharge for its verdict.
std::optional<MotoDiProgetto> MotoDelProposto(const DatiVerifica& dati, double interno,
                                              std::optional<double> portataMinima) {
  std::optional<MotoDiProgetto> moto = MotoNelTubo(dati, interno, dati.portataProgetto);
  if (portataMinima) {
    VelocitaMinimaConPortataMinima(moto, MotoNelTubo(dati, interno, *portataMinima),
                                   dati.velocitaMinima);
  }
  return moto;
}

std::optional<TuboProposto> Proposta(const DatiVerifica& dati, double diametroMinimo, int scelta,
                                     std::optional<double> portataMinima) {
  // Choice 0, or any choice past the last series, means the free diameter; the series start at
  // choice 1, hence scelta - 1 below.
  if (scelta <= 0 || scelta >= NumeroSceltePerSerie()) {
    // The minimum diameter in metres is rounded up to tenths of a millimetre: 0.31234 m gives
    // 3123.4 tenths, ceil 3124, so 312.4 mm.
    const double interno = std::ceil(diametroMinimo * kMillimetriPerMetro * kDecimiPerMillimetro) /
                           kDecimiPerMillimetro;
    return TuboProposto{kDiametroLibero, 0, interno, MotoDelProposto(dati, interno, portataMinima)};
  }
  const Tubo* tubo = PrimoTuboAdatto(SerieTubazioni()[scelta - 1], diametroMinimo);
  // When no pipe of the series reaches the minimum diameter, there is no proposal at all rather
  // than an empty pipe.
  if (tubo == nullptr) {
    return std::nullopt;
  }
  return TuboProposto{tubo->nome, tubo->diametroEsterno, tubo->diametroInterno,
                      MotoDelProposto(dati, tubo->diametroInterno, portataMinima)};
}

bool NonNegativoFinito(double valore) {
  return std::isfinite(valore) && valore >= 0;
}

}  // namespace

int NumeroSceltePerSerie() {
  return static_cast<int>(SerieTubazioni().size()) + 1;
}

const char* NomeSceltaSerie(int scelta) {
  return scelta <= 0 || scelta >= NumeroSceltePerSerie() ? kDiametroLibero
                                                         : SerieTubazioni()[scelta - 1].nome;
}

std::optional<ErroreProgetto> ErroreDatiProgetto(const DatiVerifica& d,
                                                 std::optional<double> portataMinima) {
  using enum IngressoProgetto;
  // The checks run in the panel's tab order and the first failure is returned, so each message
  // names exactly one box.
  if (!PositivoFinito(d.portataProgetto)) {
    return ErroreProgetto{Portata, "Portata di progetto: serve un numero maggiore di zero"};
  }
  if (portataMinima && !PositivoFinito(*portataMinima)) {
    return ErroreProgetto{PortataMinima, "Portata minima: serve un numero maggiore di zero"};
  }
  // An equal minimum discharge passes; only a larger one is rejected.
  if (portataMinima && *portataMinima > d.portataProgetto) {
    return ErroreProgetto{PortataMinima, "Portata minima: non può superare la portata di progetto"};
  }
  if (!NonNegativoFinito(d.velocitaMinima)) {
    return ErroreProgetto{VelocitaMinima, "Velocità minima: serve un numero non negativo"};
  }
  if (!PositivoFinito(d.velocitaMassima)) {
    return ErroreProgetto{VelocitaMassima, "Velocità massima: serve un numero maggiore di zero"};
  }
  // Written negated so that equal limits fail as well, for example 1.5 and 1.5.
  if (!(d.velocitaMinima < d.velocitaMassima)) {
    return ErroreProgetto{VelocitaMinima, "Velocità minima non inferiore alla massima"};
  }
  // The filling limit is a percentage greater than 0 and at most 100.
  if (!PositivoFinito(d.riempimentoMassimo) || d.riempimentoMassimo > kPercento) {
    return ErroreProgetto{
        RiempimentoMassimo,
        "Grado di riempimento massimo: serve un numero maggiore di zero e non oltre 100"};
  }
  return std::nullopt;
}

std::optional<Progetto> CalcolaProgetto(const DatiVerifica& dati, int scelta,
                                        std::optional<double> portataMinima) {
  // Invalid inputs give no project rather than a partial one.
  if (ErroreDatiProgetto(dati, portataMinima)) {
    return std::nullopt;
  }
  // Without a check of the table's own pipe there is no project, not even a sizing.
  std::optional<RisultatoVerifica> verifica = Verifica(dati);
  if (!verifica) {
    return std::nullopt;
  }
  // motoMinimo and proposta start empty and are filled below; dimensionamento itself may be none.
  Progetto progetto{dati,   *verifica, portataMinima, {}, DiametroMinimo(PerDimensionare(dati)),
                    scelta, {}};
  if (portataMinima) {
    // The table's pipe at the minimum discharge is kept for display, and its velocity then
    // overrides the design flow's minimum-velocity verdict.
    progetto.motoMinimo = MotoNelTubo(dati, dati.diametro, *portataMinima);
    VelocitaMinimaConPortataMinima(progetto.verifica.moto, progetto.motoMinimo,
                                   dati.velocitaMinima);
  }
  // Without a sizing there is no minimum diameter to choose from, so proposta stays none.
  if (progetto.dimensionamento) {
    progetto.proposta =
        Proposta(dati, progetto.dimensionamento->diametroMinimo, scelta, portataMinima);
  }
  return progetto;
}
