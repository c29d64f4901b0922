/*
 * Turns a NaN or infinite result into a floating-point error whose message names the failed
 * operation.
 */
#include "calc/errori.h"

#include <cmath>

double Controllato(double x, const char* operazione) {
  if (std::isnan(x)) {
    throw ErroreVirgolaMobile(std::string("operazione non valida: ") + operazione);
  }
  if (std::isinf(x)) {
    throw ErroreVirgolaMobile(std::string("overflow o divisione per zero: ") + operazione);
  }
  return x;
}
