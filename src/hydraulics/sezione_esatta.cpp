#include "hydraulics/sezione_esatta.h"

#include <cmath>
#include <iterator>

#include "hydraulics/formule.h"

namespace {

// θ³/3! − θ⁵/5! + … − θ¹⁵/15!: the coefficients of θ³, θ⁵, … θ¹⁵.
constexpr double kSerie[] = {1.0 / 6,        -1.0 / 120,        1.0 / 5040,         -1.0 / 362880,
                             1.0 / 39916800, -1.0 / 6227020800, 1.0 / 1307674368000};

// θ − sin θ. Below 0.5 rad the difference of two nearly equal numbers would
// lose digits (all of them under 1e-8 rad), so the Taylor series is summed
// instead: the first omitted term is under 1e-17 of the result.
double AngoloMenoSeno(double theta) {
  if (theta >= 0.5) {
    return theta - std::sin(theta);
  }
  const double t2 = theta * theta;
  double somma = 0;
  for (auto it = std::rbegin(kSerie); it != std::rend(kSerie); ++it) {
    somma = somma * t2 + *it;
  }
  return somma * t2 * theta;
}

}  // namespace

SezioneBagnata SezioneEsatta(double diametro, double riempimento) {
  SezioneBagnata s;
  if (riempimento == 0) {
    return s;
  }
  // θ/2 = arccos(1 − 2y) = 2 atan(√y / √(1 − y)), exact near both ends where
  // the arccosine of a number close to ±1 is not.
  const double su = std::sqrt(riempimento);
  const double giu = std::sqrt(1 - riempimento);
  s.angolo = 4 * std::atan2(su, giu);
  s.area = diametro * diametro / 8 * AngoloMenoSeno(s.angolo);
  s.contorno = s.angolo * diametro / 2;
  s.raggioIdraulico = s.area / s.contorno;
  // D sin(θ/2) = 2 D √(y (1 − y)).
  s.larghezza = 2 * diametro * su * giu;
  return s;
}

double PortataUniforme(Formula formula, double coefficiente, double pendenza, double diametro,
                       double riempimento) {
  const SezioneBagnata s = SezioneEsatta(diametro, riempimento);
  return s.area * VelocitaUniforme(formula, coefficiente, s.raggioIdraulico, pendenza);
}
