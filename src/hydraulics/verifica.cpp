/*
 * Checks a circular pipe under uniform flow from the values the user typed. Verifica validates
 * them, converts millimetres and litres per second to SI, and finds the largest discharge over the
 * depth and the full section's discharge. Only when the design discharge does not exceed that
 * maximum does Moto compute the normal depth, velocity, Froude number, critical depth and shear
 * stress, and compare them with the limits. The same Condotta and PortataMassima feed both steps.
 * Any non-finite value on the way ends in no result rather than a partial one.
 */
#include "hydraulics/verifica.h"

#include <cmath>

#include "hydraulics/moto_uniforme.h"
#include "hydraulics/sezione_esatta.h"

namespace {

constexpr double kMillimetriPerMetro = 1000;
constexpr double kLitriPerMetroCubo = 1000;
constexpr double kPercento = 100;
constexpr double kDensitaAcqua = 1000;  // kg/m³

// A minimum velocity of 0 sets no lower limit.
bool NonNegativoFinito(double valore) {
  return std::isfinite(valore) && valore >= 0;
}

// The filling limit must be above 0 and at most 100 %. The minimum velocity alone may be 0; every
// other input must be strictly positive.
bool DatiValidi(const DatiVerifica& d) {
  return IngressiLeggeValidi(d.formula, d.coefficiente, d.pendenza) && PositivoFinito(d.diametro) &&
         PositivoFinito(d.portataProgetto) && NonNegativoFinito(d.velocitaMinima) &&
         PositivoFinito(d.velocitaMassima) && PositivoFinito(d.riempimentoMassimo) &&
         d.riempimentoMassimo <= kPercento;
}

Regime RegimeDi(double froude) {
  if (froude < 1) {
    return Regime::Lenta;
  }
  // Only a Froude number of exactly 1 is critical.
  return froude > 1 ? Regime::Veloce : Regime::Critica;
}

bool Finito(const MotoDiProgetto& m) {
  for (double x :
       {m.altezza, m.riempimento, m.velocita, m.froude, m.altezzaCritica, m.sforzoTangenziale}) {
    if (!std::isfinite(x)) {
      return false;
    }
  }
  return true;
}

// The flow at the design discharge, which does not exceed the maximum.
std::optional<MotoDiProgetto> Moto(const Condotta& c, double portata, const PortataMassima& massimo,
                                   double portataPiena, const DatiVerifica& d) {
  const std::optional<double> y = RiempimentoDiMoto(c, portata, massimo);
  const std::optional<double> yc = RiempimentoCritico(c.diametro, portata);
  // Either depth can be absent; the whole check then has no result, not a result without a flow.
  if (!y || !yc) {
    return std::nullopt;
  }
  const SezioneBagnata s = SezioneEsatta(c.diametro, *y);
  MotoDiProgetto m;
  m.altezza = *y * c.diametro;
  m.riempimento = *y * kPercento;
  m.velocita = portata / s.area;
  // V √B / √(g A) equals V / √(g A / B), but it never divides by B. At the full section B is 0, so
  // the Froude number comes out 0 and the regime Lenta.
  m.froude = m.velocita * std::sqrt(s.larghezza) / std::sqrt(kGravita * s.area);
  m.altezzaCritica = *yc * c.diametro;
  m.regime = RegimeDi(m.froude);
  m.sforzoTangenziale = kDensitaAcqua * kGravita * s.raggioIdraulico * c.pendenza;
  // True between the full section's discharge and the maximum, which lies above it.
  m.oltrePortataPiena = portata > portataPiena;
  m.velocitaMinimaRispettata = m.velocita >= d.velocitaMinima;
  m.velocitaMassimaRispettata = m.velocita <= d.velocitaMassima;
  // Above the full section's discharge the pipe may run under pressure: no
  // filling limit, not even 100 %, is met there.
  m.riempimentoMassimoRispettato = m.riempimento <= d.riempimentoMassimo && !m.oltrePortataPiena;
  // Checked once here, after every field is set, so a NaN Froude number that RegimeDi would call
  // Critica never reaches the caller.
  if (!Finito(m)) {
    return std::nullopt;
  }
  return m;
}

}  // namespace

const char* TestoRegime(Regime regime) {
  switch (regime) {
    case Regime::Lenta:
      return "corrente lenta";
    case Regime::Critica:
      return "corrente critica";
    case Regime::Veloce:
      return "corrente veloce";
  }
  // Reached only by a value outside the three enumerators.
  return "";
}

std::optional<RisultatoVerifica> Verifica(const DatiVerifica& dati) {
  if (!DatiValidi(dati)) {
    return std::nullopt;
  }
  const Condotta c{dati.formula, dati.coefficiente, dati.pendenza,
                   dati.diametro / kMillimetriPerMetro};
  const double portata = dati.portataProgetto / kLitriPerMetroCubo;
  if (!PositivoFinito(c.diametro) || !PositivoFinito(portata)) {
    return std::nullopt;  // below the smallest double once in SI units
  }
  const PortataMassima massimo = MassimoPortata(c);
  RisultatoVerifica r;
  r.portataMassima = massimo.portata;
  // The maximum's depth in metres: its filling ratio times the diameter.
  r.altezzaPortataMassima = massimo.riempimento * c.diametro;
  r.portataPiena = c.Portata(1);
  for (double x : {r.portataMassima, r.altezzaPortataMassima, r.portataPiena}) {
    if (!std::isfinite(x)) {
      return std::nullopt;
    }
  }
  // An insufficient pipe is still a result: the maximum and full discharges with no flow.
  if (portata > r.portataMassima) {
    return r;
  }
  r.moto = Moto(c, portata, massimo, r.portataPiena, dati);
  if (!r.moto) {
    return std::nullopt;
  }
  return r;
}
