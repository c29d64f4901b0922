#include "hydraulics/moto_uniforme.h"

#include <cmath>

#include "hydraulics/radici.h"
#include "hydraulics/sezione_esatta.h"

namespace {

constexpr double kMezzoPieno = 0.5;

// The discharge whose critical depth is at the filling ratio: A √(g A / B).
double PortataCritica(double diametro, double riempimento) {
  const SezioneBagnata s = SezioneEsatta(diametro, riempimento);
  return s.area * std::sqrt(kGravita * s.area / s.larghezza);
}

}  // namespace

double Condotta::Portata(double riempimento) const {
  return PortataUniforme(formula, coefficiente, pendenza, diametro, riempimento);
}

PortataMassima MassimoPortata(const Condotta& condotta) {
  const radici::Massimo m =
      radici::MassimoIn([&condotta](double y) { return condotta.Portata(y); }, kMezzoPieno, 1.0);
  return {m.x, m.valore};
}

std::optional<double> RiempimentoDiMoto(const Condotta& condotta, double portata,
                                        const PortataMassima& massimo) {
  const auto scarto = [&](double y) { return condotta.Portata(y) / portata - 1; };
  return radici::RadiceSottoB(scarto, massimo.riempimento, massimo.portata / portata - 1);
}

std::optional<double> RiempimentoCritico(double diametro, double portata) {
  const auto scarto = [&](double y) { return PortataCritica(diametro, y) / portata - 1; };
  const double aMeta = scarto(kMezzoPieno);
  if (aMeta >= 0) {
    return radici::RadiceSottoB(scarto, kMezzoPieno, aMeta);
  }
  // Above half full: the distance from the crown shrinks by a factor 8 until
  // the critical discharge there exceeds portata.
  double sotto = kMezzoPieno;
  double fSotto = aMeta;
  double vuoto = 1 - kMezzoPieno;
  for (;;) {
    vuoto /= 8;
    const double sopra = 1 - vuoto;
    if (sopra == 1) {
      return 1.0;
    }
    const double fSopra = scarto(sopra);
    if (fSopra >= 0) {
      return radici::Radice(scarto, sotto, sopra, fSotto, fSopra);
    }
    sotto = sopra;
    fSotto = fSopra;
  }
}
