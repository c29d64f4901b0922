#include "network/csv_rete.h"

#include "calc/testo_generale.h"

namespace {

// RFC 4180: a field holding the separator, a quote or a line break is
// quoted, its quotes doubled.
std::string Campo(const std::string& testo) {
  if (testo.find_first_of(",\"\r\n") == std::string::npos) {
    return testo;
  }
  std::string quotato = "\"";
  for (char c : testo) {
    quotato += c;
    if (c == '"') {
      quotato += '"';
    }
  }
  return quotato + "\"";
}

// The calculator's general text: the point, up to 15 significant digits,
// whatever the locale.
std::string Numero(const std::optional<double>& numero) {
  return numero ? TestoGenerale(*numero) : std::string();
}

// A reach the results do not reach has its result fields empty.
std::string Riga(const Tratto& tratto, const RisultatoTratto* risultato) {
  std::string riga =
      Campo(tratto.nome) + "," + Campo(tratto.pozzettoMonte) + "," + Campo(tratto.pozzettoValle);
  for (const ColonnaRisultato& colonna : ColonneRisultati()) {
    riga += ',';
    if (risultato == nullptr) {
      continue;
    }
    riga += colonna.tipo == ColonnaRisultato::Tipo::Testo ? Campo(colonna.testo(*risultato))
                                                          : Numero(colonna.numero(*risultato));
  }
  return riga + "\n";
}

}  // namespace

std::string CsvRisultati(const Rete& rete, const RisultatiRete& risultati) {
  std::string testo = "tratto,monte,valle";
  for (const ColonnaRisultato& colonna : ColonneRisultati()) {
    testo += ',';
    testo += colonna.nome;
  }
  testo += '\n';
  for (std::size_t i = 0; i < rete.tratti.size(); ++i) {
    testo += Riga(rete.tratti[i], i < risultati.tratti.size() ? &risultati.tratti[i] : nullptr);
  }
  return testo;
}
