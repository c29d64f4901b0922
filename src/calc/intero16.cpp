/*
 * Implements the checked 16-bit integer. Every arithmetic operator widens both operands to long
 * long, computes there, and passes the result back through the range-checked constructor. A result
 * outside the 16-bit range therefore raises instead of wrapping. Rounding from a real goes through
 * the same constructor after its own range test.
 */
#include "calc/intero16.h"

#include <cmath>
#include <limits>

#include "calc/errori.h"

namespace {

constexpr long long kMinimo = std::numeric_limits<std::int16_t>::min();
constexpr long long kMassimo = std::numeric_limits<std::int16_t>::max();

}  // namespace

Intero16::Intero16(long long valore) {
  if (valore < kMinimo || valore > kMassimo) {
    throw ErroreOverflow("overflow di un intero a 16 bit");
  }
  valore_ = static_cast<std::int16_t>(valore);
}

// This goes through operator+, so incrementing 32767 raises.
Intero16& Intero16::operator++() {
  return *this = *this + 1;
}

Intero16 operator+(Intero16 a, Intero16 b) {
  return Intero16(static_cast<long long>(a) + static_cast<long long>(b));
}

Intero16 operator-(Intero16 a, Intero16 b) {
  return Intero16(static_cast<long long>(a) - static_cast<long long>(b));
}

Intero16 operator*(Intero16 a, Intero16 b) {
  return Intero16(static_cast<long long>(a) * static_cast<long long>(b));
}

Intero16 ArrotondaIntero16(double valore) {
  // nearbyint rounds in the default mode, to nearest with ties to even.
  const double arrotondato = std::nearbyint(valore);
  // The negated test also rejects NaN, for which both comparisons are false; an infinity fails the
  // range test.
  if (!(arrotondato >= kMinimo && arrotondato <= kMassimo)) {
    throw ErroreOverflow("overflow nella conversione a intero a 16 bit");
  }
  return Intero16(static_cast<long long>(arrotondato));
}
