#include "hydraulics/dimensionamento.h"

#include <cmath>

#include "hydraulics/moto_uniforme.h"
#include "hydraulics/radici.h"

namespace {

constexpr double kLitriPerMetroCubo = 1000;
constexpr double kPercento = 100;
constexpr double kDiametroIniziale = 1;  // m, where the search for the diameter starts
// Up to here the discharge rises with the depth for every law (the
// hydraulic radius peaks near 0.81): no need to look for the maximum.
constexpr double kRiempimentoSempreCrescente = 0.8;

// The filling ratio at which a pipe of the diameter carries the most it may:
// the limit, or the ratio of the maximum discharge when that is lower.
double RiempimentoUtile(const Condotta& c, double limite) {
  if (limite <= kRiempimentoSempreCrescente) {
    return limite;
  }
  return std::fmin(limite, MassimoPortata(c).riempimento);
}

double Capacita(Condotta c, double diametro, double limite) {
  c.diametro = diametro;
  return c.Portata(RiempimentoUtile(c, limite));
}

}  // namespace

std::optional<RisultatoDimensionamento> DiametroMinimo(const DatiDimensionamento& dati) {
  if (!IngressiLeggeValidi(dati.formula, dati.coefficiente, dati.pendenza) ||
      !PositivoFinito(dati.portataProgetto) || !PositivoFinito(dati.riempimentoMassimo) ||
      dati.riempimentoMassimo > kPercento) {
    return std::nullopt;
  }
  const double portata = dati.portataProgetto / kLitriPerMetroCubo;
  const double limite = dati.riempimentoMassimo / kPercento;
  if (!PositivoFinito(portata)) {
    return std::nullopt;
  }
  const Condotta c{dati.formula, dati.coefficiente, dati.pendenza, 0};
  // The capacity at the limit rises with the diameter (about as D^8/3).
  const auto scarto = [&](double d) { return Capacita(c, d, limite) / portata - 1; };
  const std::optional<double> diametro = radici::RadiceDaStima(scarto, kDiametroIniziale);
  if (!diametro || !PositivoFinito(*diametro)) {
    return std::nullopt;
  }
  Condotta scelta = c;
  scelta.diametro = *diametro;
  return RisultatoDimensionamento{*diametro, RiempimentoUtile(scelta, limite) * kPercento};
}
