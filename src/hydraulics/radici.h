#pragma once

#include <boost/math/policies/policy.hpp>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// Roots and maxima of the hydraulic functions, by Boost.Math's TOMS 748 and
// Brent. What is written here is only the bracketing, which Boost leaves to
// the caller.
namespace radici {

inline constexpr double kPrecisioneRelativa = 1e-10;
inline constexpr std::uintmax_t kIterazioni = 200;

// A bracket that does not bracket gives NaN instead of an exception: the
// callers return no result, as for any other input they cannot compute.
using Politica = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>>;

struct TolleranzaRelativa {
  bool operator()(double a, double b) const {
    return std::fabs(a - b) <= kPrecisioneRelativa * std::fmin(std::fabs(a), std::fabs(b));
  }
};

// The root of f in [a, b], given f(a) = fa ≤ 0 ≤ fb = f(b), to the relative
// accuracy; none when the values do not bracket or the search does not
// converge. The interpolation of TOMS 748 multiplies abscissae and values
// together, so the callers give f as a ratio less one (values near 1 in the
// bracket) and the abscissa is taken relative to a: with depths of 1e-150 m
// or diameters of 1e110 m the products would leave the doubles.
template <class F>
std::optional<double> Radice(F f, double a, double b, double fa, double fb) {
  if (!(std::isfinite(fa) && std::isfinite(fb) && fa <= 0 && fb >= 0 && a <= b)) {
    return std::nullopt;
  }
  if (fb == 0) {
    return b;
  }
  if (fa == 0 || a == b) {
    return a;
  }
  const double scala = a > 0 ? a : 1;
  const auto relativa = [&f, scala](double t) { return f(t * scala); };
  std::uintmax_t iterazioni = kIterazioni;
  const auto [x, y] = boost::math::tools::toms748_solve(
      relativa, a / scala, b / scala, fa, fb, TolleranzaRelativa{}, iterazioni, Politica{});
  const double r = (x + (y - x) / 2) * scala;
  if (iterazioni >= kIterazioni || !std::isfinite(r)) {
    return std::nullopt;
  }
  return r;
}

// The root of f, rising on (0, b] from below zero, given f(b) = fb ≥ 0: the
// lower end steps down by a factor 8 until f falls below zero, so that a root
// many orders of magnitude below b costs a few steps per order.
template <class F>
std::optional<double> RadiceSottoB(F f, double b, double fb) {
  if (fb == 0) {
    return b;
  }
  double a = b / 8;
  double fa = f(a);
  while (fa > 0 && a > 0) {
    b = a;
    fb = fa;
    a /= 8;
    fa = f(a);
  }
  return Radice(f, a, b, fa, fb);
}

// The root of f, rising on (0, ∞) from below zero to above it, found from a
// guess by stepping by factor 2 until the sign changes. None when a step
// leaves the finite numbers first.
template <class F>
std::optional<double> RadiceDaStima(F f, double stima) {
  double x = stima;
  double fx = f(x);
  if (!std::isfinite(fx)) {
    return std::nullopt;
  }
  if (fx > 0) {
    return RadiceSottoB(f, x, fx);
  }
  double y = x;
  double fy = fx;
  while (fy < 0 && std::isfinite(y)) {
    x = y;
    fx = fy;
    y *= 2;
    fy = f(y);
  }
  return Radice(f, x, y, fx, fy);
}

struct Massimo {
  double x;
  double valore;
};

// The maximum of f on [a, b], where f has a single one, by Brent's method to
// the precision the method allows (half the digits of a double in x, all of
// them in the value).
template <class F>
Massimo MassimoIn(F f, double a, double b) {
  std::uintmax_t iterazioni = kIterazioni;
  const auto [x, meno] = boost::math::tools::brent_find_minima(
      [&f](double t) { return -f(t); }, a, b, std::numeric_limits<double>::digits, iterazioni);
  return {x, -meno};
}

}  // namespace radici
