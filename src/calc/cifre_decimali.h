#pragma once

#include <string>

// A finite double taken at 15 significant digits, as a person reads it:
// cifre holds the 15 digits (no point), esponente the power of ten of the
// first one, so the value is d.dddddddddddddd × 10^esponente.
struct CifreDecimali {
  bool negativo = false;
  std::string cifre;
  int esponente = 0;
};

inline constexpr int kCifreSignificative = 15;

CifreDecimali QuindiciCifre(double valore);
