// The general text of every finite double reads back as the same number taken
// at 15 significant digits, and is made of the characters a box accepts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/testo_generale.h"
#include "calc/valore_numerico.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
  if (dimensione != sizeof(double)) {
    return -1;
  }
  double numero = 0;
  std::memcpy(&numero, dati, sizeof numero);
  if (!std::isfinite(numero)) {
    return -1;
  }
  const std::string testo = TestoGenerale(numero);
  if (testo.find_first_not_of("0123456789.E+-") != std::string::npos || testo.size() > 22) {
    std::abort();
  }
  char quindiciCifre[64];
  std::snprintf(quindiciCifre, sizeof quindiciCifre, "%.14e", numero);
  if (ValoreNumerico(testo) != std::strtod(quindiciCifre, nullptr)) {
    std::abort();
  }
  return 0;
}
