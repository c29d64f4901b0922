#pragma once

#include <cstdint>

// A 16-bit signed count or index whose arithmetic never wraps: a result
// outside -32768 … 32767 raises ErroreOverflow.
class Intero16 {
 public:
  constexpr Intero16() = default;
  Intero16(long long valore);  // NOLINT(google-explicit-constructor): used like a plain integer

  constexpr operator int() const { return valore_; }  // NOLINT(google-explicit-constructor)

  Intero16& operator++();

 private:
  std::int16_t valore_ = 0;
};

Intero16 operator+(Intero16 a, Intero16 b);
Intero16 operator-(Intero16 a, Intero16 b);
Intero16 operator*(Intero16 a, Intero16 b);
inline Intero16 operator+(Intero16 a, int b) {
  return a + Intero16(b);
}
inline Intero16 operator-(Intero16 a, int b) {
  return a - Intero16(b);
}
inline Intero16 operator*(Intero16 a, int b) {
  return a * Intero16(b);
}

// A real converted to a 16-bit integer: nearest, halves to the even
// neighbour (2.5 gives 2, 3.5 gives 4); out of range or NaN raises.
Intero16 ArrotondaIntero16(double valore);
