/*
 * Writes numbers under display masks. A mask is reduced to its count of decimal placeholders and
 * to whether its integer part groups digits. The value is taken as 15 significant digits, rounded
 * on those digits as text, and joined with the locale's separators. MascheraEsatta reuses the same
 * digits and mask reading to widen a mask until it shows the value.
 */
#include "calc/maschere.h"

#include <algorithm>
#include <cmath>

#include "calc/cifre_decimali.h"
#include "calc/errori.h"

namespace {

struct FormaMaschera {
  int decimali = 0;
  bool raggruppa = false;
};

FormaMaschera LeggiMaschera(std::string_view maschera) {
  FormaMaschera forma;
  // Without a point, substr(0, npos) keeps the whole mask as the integer part and decimali stays
  // 0; after the point only '#' and '0' count, so "##0.###0" gives 4.
  const std::size_t punto = maschera.find('.');
  const std::string_view intera = maschera.substr(0, punto);
  forma.raggruppa = intera.find(',') != std::string_view::npos;
  if (punto != std::string_view::npos) {
    for (char c : maschera.substr(punto + 1)) {
      forma.decimali += (c == '#' || c == '0') ? 1 : 0;
    }
  }
  return forma;
}

// Adds one to a string of decimal digits, growing it on a carry out.
void Incrementa(std::string& cifre) {
  for (auto c = cifre.rbegin(); c != cifre.rend(); ++c) {
    if (*c != '9') {
      ++*c;
      return;
    }
    *c = '0';
  }
  cifre.insert(cifre.begin(), '1');
}

// The value in units of 10^-decimali, rounded half away from zero, as digits.
std::string CifreArrotondate(const CifreDecimali& numero, int decimali) {
  // Digits at or above the last decimal place: those with weight 10^k, k ≥ -decimali.
  const long tenute = static_cast<long>(numero.esponente) + decimali + 1;
  // Here no digit is kept and the first digit lies two or more places below the last decimal, so
  // nothing can round up: 0.0004 at two decimals has esponente -4, so tenute is -1.
  if (tenute < 0) {
    return "0";
  }
  const auto quante = static_cast<std::size_t>(tenute);
  std::string cifre = numero.cifre.substr(0, quante);
  // With tenute 0 the kept string is empty and the first digit alone decides: 0.006 at two
  // decimals becomes "1", that is 0.01.
  if (quante < numero.cifre.size() && numero.cifre[quante] >= '5') {
    Incrementa(cifre);
  }
  if (quante > numero.cifre.size()) {
    cifre.append(quante - numero.cifre.size(), '0');
  }
  return cifre.empty() ? "0" : cifre;
}

std::string Raggruppa(const std::string& intera, const std::string& separatore) {
  std::string testo;
  for (std::size_t i = 0; i < intera.size(); ++i) {
    if (i > 0 && (intera.size() - i) % 3 == 0) {
      testo += separatore;
    }
    testo += intera[i];
  }
  return testo;
}

}  // namespace

std::string FormattaMaschera(double valore, std::string_view maschera,
                             const Separatori& separatori) {
  if (!std::isfinite(valore)) {
    throw ErroreVirgolaMobile("numero non finito da formattare");
  }
  const FormaMaschera forma = LeggiMaschera(maschera);
  const CifreDecimali numero = QuindiciCifre(valore);
  std::string cifre = CifreArrotondate(numero, forma.decimali);
  cifre.erase(0, std::min(cifre.find_first_not_of('0'), cifre.size()));
  const bool zero = cifre.empty();
  const auto decimali = static_cast<std::size_t>(forma.decimali);
  // Pads on the left so that one integer digit remains: "5" at two decimals becomes "005", written
  // 0.05.
  if (cifre.size() <= decimali) {
    cifre.insert(0, decimali + 1 - cifre.size(), '0');
  }
  const std::string intera = cifre.substr(0, cifre.size() - decimali);
  std::string testo = forma.raggruppa ? Raggruppa(intera, separatori.migliaia) : intera;
  if (decimali > 0) {
    testo += separatori.decimale + cifre.substr(cifre.size() - decimali);
  }
  return (numero.negativo && !zero) ? "-" + testo : testo;
}

std::string MascheraEsatta(double valore, std::string_view maschera) {
  std::string esatta(maschera);
  if (!std::isfinite(valore)) {
    return esatta;
  }
  const CifreDecimali numero = QuindiciCifre(valore);
  const std::size_t ultima = numero.cifre.find_last_not_of('0');
  if (ultima == std::string::npos) {
    return esatta;  // zero
  }
  // Decimal places of the last significant digit.
  const long necessari = static_cast<long>(ultima) - numero.esponente;
  const long decimali = std::min<long>(necessari, kDecimaliMassimiEsatti);
  const int presenti = LeggiMaschera(maschera).decimali;
  if (decimali <= presenti) {
    return esatta;
  }
  if (esatta.find('.') == std::string::npos) {
    esatta += '.';
  }
  esatta.append(static_cast<std::size_t>(decimali - presenti), '0');
  return esatta;
}
