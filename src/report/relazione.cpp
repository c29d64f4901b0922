/*
 * Composes the report as a Relazione from the calculation state, read through Stato(): the heading
 * lines, the table of every step, one single-row table under each maximum's title, and the design
 * check when one was computed. Every number is written with the caller's Separatori, the values
 * coming from TestoValore, DescrizioneColonna and RigheProgetto.
 */
#include "report/relazione.h"

#include <optional>
#include <utility>

#include "calc/colonne.h"
#include "calc/righe_progetto.h"
#include "calc/variabili_pubbliche.h"

namespace {

const Carattere kTesto{"Courier new", 10};
const Carattere kIntestazioneTabella{"Arial", 7};
const Carattere kPiePagina{"Courier new", 8};  // the body's font, smaller
// Each value column is 2.5 cm, so a value table is kColonneValori times that wide.
constexpr double kLarghezzaColonnaCm = 2.5;

Paragrafo Linea(std::string testo) {
  return Paragrafo{std::move(testo), kTesto, Allineamento::Sinistra};
}

// Value columns are numbered from 1 to kColonneValori inclusive.
std::vector<std::string> RigaValori(int indice, const Separatori& separatori) {
  std::vector<std::string> celle;
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    celle.push_back(TestoValore(colonna, indice, separatori));
  }
  return celle;
}

// The value columns: a row of headings and a row of units, repeated on every
// page, then the rows of array indexes primo … ultimo.
Tabella TabellaValori(int primo, int ultimo, const Separatori& separatori) {
  Tabella tabella;
  // Rows 0 and 1 are headings and units; with primo equal to ultimo a single data row follows
  // them.
  tabella.righe.resize(2);
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    tabella.righe[0].push_back(DescrizioneColonna(colonna).titoloRelazione);
    tabella.righe[1].push_back(DescrizioneColonna(colonna).unita);
  }
  tabella.righeIntestazione = 2;
  for (int indice = primo; indice <= ultimo; ++indice) {
    tabella.righe.push_back(RigaValori(indice, separatori));
  }
  tabella.larghezzeCm.assign(kColonneValori, kLarghezzaColonnaCm);
  tabella.carattereIntestazione = kIntestazioneTabella;
  tabella.carattereCorpo = kTesto;
  return tabella;
}

// The design check as rows of label and value, as wide as the value tables
// and in their fonts: two thirds for the label, a third for the value.
Tabella TabellaProgetto(const Progetto& progetto, const Separatori& separatori) {
  Tabella tabella;
  for (const RigaProgetto& riga : RigheProgetto(progetto, separatori)) {
    tabella.righe.push_back({riga.etichetta, riga.Testo(separatori)});
  }
  // The design table's total width matches the value tables', split two to one: 15 cm would give
  // 10 and 5. righeIntestazione stays 0, so no row repeats.
  const double larghezza = kLarghezzaColonnaCm * kColonneValori;
  tabella.larghezzeCm = {larghezza * 2 / 3, larghezza / 3};
  tabella.carattereIntestazione = kIntestazioneTabella;
  tabella.carattereCorpo = kTesto;
  return tabella;
}

}  // namespace

Relazione ComponiRelazione(const Separatori& separatori) {
  Relazione relazione;
  // Only the footer's font is set here; the date is left to the caller.
  relazione.piede.carattere = kPiePagina;
  std::vector<Blocco>& corpo = relazione.corpo;
  for (const LineaIntestazione& linea : LineeIntestazione()) {
    corpo.push_back(Linea(linea.titoloRelazione +
                          FormattaMaschera(linea.valore, linea.mascheraRelazione, separatori)));
  }
  corpo.push_back(Linea(""));

  // Steps fill rows 1 to NumeroPassi; each maximum is read at NumeroPassi plus its scarto.
  const int numeroPassi = Stato().NumeroPassi;
  corpo.push_back(TabellaValori(1, numeroPassi, separatori));

  for (const RigaMassimo& massimo : kRigheMassimi) {
    corpo.push_back(Linea(""));
    corpo.push_back(Linea(massimo.titoloRelazione));
    const int indice = numeroPassi + massimo.scarto;
    corpo.push_back(TabellaValori(indice, indice, separatori));
  }

  // The check and its note appear only when a design was computed.
  if (const std::optional<Progetto>& progetto = Stato().ProgettoCalcolato) {
    corpo.push_back(Linea(""));
    corpo.push_back(Linea(kTitoloVerifica));
    corpo.push_back(TabellaProgetto(*progetto, separatori));
    if (const std::optional<std::string> nota = NotaSezionePiena(*progetto, separatori)) {
      corpo.push_back(Linea(""));
      corpo.push_back(Linea(*nota));
    }
  }
  return relazione;
}
