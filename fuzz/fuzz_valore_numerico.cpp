// The numeric value of any text: never fails, never NaN, reads a comma as it
// reads a point, and agrees with the C library on plain decimal numbers.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "calc/valore_numerico.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
  const std::string testo(reinterpret_cast<const char*>(dati), dimensione);
  const double valore = ValoreNumerico(testo);
  if (std::isnan(valore)) {
    std::abort();
  }
  // Blanks in front and a character that ends the number behind change nothing.
  if (ValoreNumerico("  " + testo + "x") != valore) {
    std::abort();
  }
  // The comma is the point's equal everywhere: as decimal separator, and as
  // a second separator that ends the number.
  std::string conPunto = testo;
  std::replace(conPunto.begin(), conPunto.end(), ',', '.');
  const LetturaNumerica lettura = LeggiNumero(testo);
  const LetturaNumerica letturaConPunto = LeggiNumero(conPunto);
  if (std::memcmp(&lettura.valore, &letturaConPunto.valore, sizeof valore) != 0 ||
      lettura.intero != letturaConPunto.intero) {
    std::abort();
  }
  static const std::regex kDecimaleSemplice("[0-9]{1,40}([.,][0-9]{0,40})?");
  if (dimensione <= 81 && std::regex_match(testo, kDecimaleSemplice) &&
      std::strtod(conPunto.c_str(), nullptr) != valore) {
    std::abort();
  }
  return 0;
}
