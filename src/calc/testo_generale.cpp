#include "calc/testo_generale.h"

#include <cmath>
#include <cstdlib>

#include "calc/cifre_decimali.h"

namespace {

constexpr int kEsponenteMinimoSemplice = -4;  // 0.0001 plain, 0.00001 as 1E-05

std::string FormaEsponenziale(const std::string& cifre, int esponente) {
  std::string testo = cifre.substr(0, 1);
  if (cifre.size() > 1) {
    testo += '.';
    testo.append(cifre, 1);
  }
  const std::string esponenteTesto = std::to_string(std::abs(esponente));
  testo += esponente < 0 ? "E-" : "E+";
  if (esponenteTesto.size() < 2) {
    testo += '0';
  }
  testo += esponenteTesto;
  return testo;
}

std::string FormaSemplice(const std::string& cifre, int esponente) {
  if (esponente < 0) {
    return "0." + std::string(static_cast<std::size_t>(-esponente - 1), '0') + cifre;
  }
  const auto cifreIntere = static_cast<std::size_t>(esponente) + 1;
  if (cifre.size() <= cifreIntere) {
    return cifre + std::string(cifreIntere - cifre.size(), '0');
  }
  return cifre.substr(0, cifreIntere) + "." + cifre.substr(cifreIntere);
}

}  // namespace

std::string TestoGenerale(double valore) {
  if (!std::isfinite(valore)) {
    // Never written by the program; beyond the double range on reading.
    return valore > 0 ? "1E+999" : (valore < 0 ? "-1E+999" : "0");
  }
  if (valore == 0) {
    return "0";
  }
  CifreDecimali numero = QuindiciCifre(valore);
  numero.cifre.erase(numero.cifre.find_last_not_of('0') + 1);
  const bool semplice =
      numero.esponente >= kEsponenteMinimoSemplice && numero.esponente < kCifreSignificative;
  std::string testo = numero.negativo ? "-" : "";
  testo += semplice ? FormaSemplice(numero.cifre, numero.esponente)
                    : FormaEsponenziale(numero.cifre, numero.esponente);
  return testo;
}
