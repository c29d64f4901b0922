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

// What the pipe may carry: within the filling limit, and never above its
// full section's discharge, beyond which it may run under pressure.
double Capacita(Condotta c, double diametro, double limite) {
  c.diametro = diametro;
  return std::fmin(c.Portata(RiempimentoUtile(c, limite)), c.Portata(1));
}

// The normal depth of the discharge in the pipe sized for it, as a ratio.
std::optional<double> RiempimentoDelDimensionato(const Condotta& c, double portata, double limite) {
  const double utile = RiempimentoUtile(c, limite);
  if (c.Portata(utile) <= c.Portata(1)) {
    return utile;
  }
  return RiempimentoDiMoto(c, portata, MassimoPortata(c));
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
  const std::optional<double> riempimento = RiempimentoDelDimensionato(scelta, portata, limite);
  if (!riempimento) {
    return std::nullopt;
  }
  return RisultatoDimensionamento{*diametro, *riempimento * kPercento};
}
