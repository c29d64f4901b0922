#include "calc/cifre_decimali.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

CifreDecimali QuindiciCifre(double valore) {
  // "%.14e" gives d.dddddddddddddde±x, correctly rounded, and is not
  // affected by the locale's decimal point beyond the one character skipped.
  char testo[64];
  std::snprintf(testo, sizeof testo, "%.*e", kCifreSignificative - 1, std::fabs(valore));
  CifreDecimali risultato;
  risultato.negativo = std::signbit(valore);
  const char* c = testo;
  for (; *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9') {
      risultato.cifre.push_back(*c);
    }
  }
  risultato.esponente = std::atoi(c + 1);
  return risultato;
}
