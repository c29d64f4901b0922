#include "calc/valore_numerico.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// What the numeric reading skips wherever it stands within the number.
bool Spazio(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool Cifra(char c) {
  return c >= '0' && c <= '9';
}

// The point and the comma both separate the decimals: an Italian types the
// comma that the grid, the report and the files show him.
bool SeparatoreDecimale(char c) {
  return c == '.' || c == ',';
}

// A cursor over the text that steps over blanks.
class Lettore {
 public:
  explicit Lettore(std::string_view testo) : testo_(testo) {}

  char Guarda() {
    while (pos_ < testo_.size() && Spazio(testo_[pos_])) {
      ++pos_;
    }
    return pos_ < testo_.size() ? testo_[pos_] : '\0';
  }
  void Avanza() { ++pos_; }
  std::size_t Posizione() const { return pos_; }
  void Torna(std::size_t posizione) { pos_ = posizione; }
  // Nothing but blanks is left.
  bool Finito() { return Guarda() == '\0' && pos_ >= testo_.size(); }

 private:
  std::string_view testo_;
  std::size_t pos_ = 0;
};

int ValoreCifra(char c, int base) {
  int valore = -1;
  if (Cifra(c)) {
    valore = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    valore = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    valore = c - 'A' + 10;
  }
  return valore < base ? valore : -1;
}

double LeggiIntero(Lettore& lettore, int base) {
  double valore = 0;
  for (int cifra = ValoreCifra(lettore.Guarda(), base); cifra >= 0;
       cifra = ValoreCifra(lettore.Guarda(), base)) {
    valore = valore * base + cifra;
    lettore.Avanza();
  }
  return valore;
}

// Copies the digits under the cursor into numero; returns how many.
std::size_t CopiaCifre(Lettore& lettore, std::string& numero) {
  std::size_t quante = 0;
  for (char c = lettore.Guarda(); Cifra(c); c = lettore.Guarda()) {
    numero.push_back(c);
    lettore.Avanza();
    ++quante;
  }
  return quante;
}

// The exponent's digits, saturated far beyond any double so that a long run
// of digits cannot overflow; the sign of the result is the exponent's sign.
long long LeggiEsponente(Lettore& lettore) {
  constexpr long long kSaturazione = 1'000'000'000'000LL;
  bool negativo = false;
  if (lettore.Guarda() == '+' || lettore.Guarda() == '-') {
    negativo = lettore.Guarda() == '-';
    lettore.Avanza();
  }
  long long esponente = 0;
  for (char c = lettore.Guarda(); Cifra(c); c = lettore.Guarda()) {
    esponente = std::min(esponente * 10 + (c - '0'), kSaturazione);
    lettore.Avanza();
  }
  return negativo ? -esponente : esponente;
}

// Where the first significant digit of mantissa × 10^esponente stands, as a
// power of ten: above the double range it overflows, below it underflows.
long long OrdineDiGrandezza(const std::string& mantissa, std::size_t cifreIntere,
                            long long esponente) {
  const std::size_t primaSignificativa = mantissa.find_first_not_of('0');
  if (primaSignificativa == std::string::npos) {
    return std::numeric_limits<long long>::min();
  }
  return static_cast<long long>(cifreIntere) - static_cast<long long>(primaSignificativa) - 1 +
         esponente;
}

double LeggiDecimale(Lettore& lettore) {
  const std::size_t inizio = lettore.Posizione();
  bool negativo = false;
  if (lettore.Guarda() == '+' || lettore.Guarda() == '-') {
    negativo = lettore.Guarda() == '-';
    lettore.Avanza();
  }
  std::string mantissa;
  const std::size_t cifreIntere = CopiaCifre(lettore, mantissa);
  std::size_t cifreDecimali = 0;
  if (SeparatoreDecimale(lettore.Guarda())) {
    lettore.Avanza();
    cifreDecimali = CopiaCifre(lettore, mantissa);
  }
  if (cifreIntere + cifreDecimali == 0) {
    lettore.Torna(inizio);  // a lone sign or point is no number
    return 0;
  }
  long long esponente = 0;
  if (lettore.Guarda() == 'E' || lettore.Guarda() == 'e') {
    // A letter E without digits after it is no exponent: the reading ends
    // before it, so that the text counts as not read whole.
    const std::size_t primaDellEsponente = lettore.Posizione();
    lettore.Avanza();
    if (lettore.Guarda() == '+' || lettore.Guarda() == '-') {
      lettore.Avanza();
    }
    const bool conCifre = Cifra(lettore.Guarda());
    lettore.Torna(primaDellEsponente);
    if (conCifre) {
      lettore.Avanza();
      esponente = LeggiEsponente(lettore);
    }
  }
  // The digits as one whole number with a decimal exponent, for a correctly
  // rounded conversion that does not depend on the C locale.
  const long long esponenteTotale = esponente - static_cast<long long>(cifreDecimali);
  const std::string numero = mantissa + "e" + std::to_string(esponenteTotale);
  double valore = 0;
  const auto [fine, errore] = std::from_chars(numero.data(), numero.data() + numero.size(), valore);
  (void)fine;
  if (errore == std::errc::result_out_of_range) {
    const bool troppoGrande = OrdineDiGrandezza(mantissa, cifreIntere, esponente) > 0;
    valore = troppoGrande ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negativo ? -valore : valore;
}

double LeggiValore(Lettore& lettore) {
  if (lettore.Guarda() == '&') {
    const std::size_t inizio = lettore.Posizione();
    lettore.Avanza();
    const char prefisso = lettore.Guarda();
    lettore.Avanza();
    const int base = (prefisso == 'H' || prefisso == 'h')   ? 16
                     : (prefisso == 'O' || prefisso == 'o') ? 8
                                                            : 0;
    const std::size_t primaCifra = lettore.Posizione();
    const double valore = base > 0 ? LeggiIntero(lettore, base) : 0;
    if (lettore.Posizione() == primaCifra) {
      lettore.Torna(inizio);  // a prefix without digits is no number
    }
    return valore;
  }
  return LeggiDecimale(lettore);
}

}  // namespace

LetturaNumerica LeggiNumero(std::string_view testo) {
  Lettore lettore(testo);
  const double valore = LeggiValore(lettore);
  return {valore, lettore.Finito()};
}

double ValoreNumerico(std::string_view testo) {
  return LeggiNumero(testo).valore;
}
