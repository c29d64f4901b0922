#pragma once

#include <cmath>

#include "hydraulics/formule.h"

// The hydraulics written as the textbook gives them, for the tests to check
// the library against: arccos geometry, pow, the laws in their printed form.
// Good away from the ends of the section (the library is also exact there).
namespace libro {

inline constexpr double g = 9.81;
inline constexpr double nu = 1.31e-6;

struct Sezione {
  double area, contorno, raggio, larghezza;
};

// D and h in metres.
inline Sezione Circolare(double d, double h) {
  const double theta = 2 * std::acos(1 - 2 * h / d);
  const double area = d * d / 8 * (theta - std::sin(theta));
  const double contorno = theta * d / 2;
  return {area, contorno, area / contorno, d * std::sin(theta / 2)};
}

// V (m/s) from R (m), slope and the coefficient as typed (ε in mm).
inline double Velocita(Formula formula, double c, double r, double i) {
  switch (formula) {
    case Formula::Bazin:
      return 87 / (1 + c / std::sqrt(r)) * std::sqrt(r * i);
    case Formula::Kutter:
      return 100 * std::sqrt(r) / (c + std::sqrt(r)) * std::sqrt(r * i);
    case Formula::GaucklerStrickler:
      return c * std::pow(r, 2.0 / 3.0) * std::pow(i, 0.5);
    case Formula::Manning:
      return std::pow(r, 2.0 / 3.0) * std::pow(i, 0.5) / c;
    case Formula::ColebrookWhite: {
      const double dh = 4 * r;
      const double radice = std::sqrt(2 * g * dh * i);
      return -2 * radice * std::log10(c / 1000 / (3.71 * dh) + 2.51 * nu / (dh * radice));
    }
  }
  return NAN;
}

inline double Portata(Formula formula, double c, double i, double d, double h) {
  const Sezione s = Circolare(d, h);
  return s.area * Velocita(formula, c, s.raggio, i);
}

}  // namespace libro
