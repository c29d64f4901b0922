#include "report/tabelle_report.h"

#include <optional>
#include <string>

#include "calc/colonne.h"
#include "calc/variabili_pubbliche.h"
#include "report/errore_word.h"
#include "report/passo.h"

namespace {

const char* const kCarattereIntestazioni = "Arial";
constexpr float kPuntiIntestazioni = 7;
constexpr float kLarghezzaColonnaCm = 2.5F;
constexpr int kTabelle = 3;
constexpr int kRigheIntestazione = 2;
constexpr int kRigheTabellaSingola = 3;  // headings, units and one data row

// The table that the block created, held until the block ends.
using TabellaTenuta = std::optional<word::Tabella>;

const word::Tabella& Tenuta(const TabellaTenuta& tabella) {
  if (!tabella) {
    throw ErroreWord("Variabile oggetto o variabile del blocco With non impostata.");
  }
  return *tabella;
}

void ScriviCella(const TabellaTenuta& tabella, int colonna, const std::string& testo) {
  Tenuta(tabella)
      .Cell(Stato().RigaTabella, static_cast<std::int16_t>(colonna))
      .Range()
      .InsertAfter(testo);
}

void ScriviTitoli(const TabellaTenuta& tabella) {
  VariabiliPubbliche& v = Stato();
  v.RigaTabella = 1;
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    Prova([&] { ScriviCella(tabella, colonna, DescrizioneColonna(colonna).titoloRelazione); });
  }
  v.RigaTabella = 2;
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    Prova([&] { ScriviCella(tabella, colonna, DescrizioneColonna(colonna).unita); });
  }
}

// The six values of array index Riga into table row RigaTabella.
void ScriviValori(const TabellaTenuta& tabella, const Separatori& separatori) {
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    Prova([&] { ScriviCella(tabella, colonna, TestoValore(colonna, Stato().Riga, separatori)); });
  }
}

// Rows 3 … NumeroPassi + 2 hold indexes 1 … NumeroPassi. A row whose index
// cannot be set is left empty rather than filled from a stale one.
void ScriviProfondita(const TabellaTenuta& tabella, const Separatori& separatori) {
  VariabiliPubbliche& v = Stato();
  Intero16 ultima;
  if (!Prova([&] { ultima = v.NumeroPassi + 2; })) {
    return;
  }
  for (v.RigaTabella = 3; v.RigaTabella <= ultima; v.RigaTabella += 1) {
    if (Prova([&] { v.Riga = ArrotondaIntero16(v.RigaTabella - 2); })) {
      ScriviValori(tabella, separatori);
    }
  }
}

void ScriviMassimo(const TabellaTenuta& tabella, int scarto, const Separatori& separatori) {
  VariabiliPubbliche& v = Stato();
  v.RigaTabella = 3;
  if (Prova([&] { v.Riga = v.NumeroPassi + scarto; })) {
    ScriviValori(tabella, separatori);
  }
}

// The table is addressed by its place in the document, the unit conversion
// asked anew for every column. Leaves Riga at 7.
void ImpostaLarghezze(SessioneWord& sessione, int posizione) {
  VariabiliPubbliche& v = Stato();
  for (v.Riga = 1; v.Riga <= kColonneValori; v.Riga = v.Riga + 1) {
    Prova([&] {
      const word::Globale& g = sessione.Global();
      g.ActiveDocument().Tables().Item(posizione).Columns().Item(v.Riga).SetWidth(
          g.CentimetersToPoints(kLarghezzaColonnaCm), word::kAdattaProporzionale);
    });
  }
}

void CreaTabella(SessioneWord& sessione, TabellaTenuta& tabella, int righe) {
  const word::Globale& g = sessione.Global();
  tabella = g.ActiveDocument().Tables().Add(g.Selection().Range(), righe, kColonneValori);
}

// One line more than the table has rows reaches the paragraph below it.
void EsciDallaTabella(SessioneWord& sessione, int righe) {
  sessione.Global().Selection().MoveDown(word::kUnitaRiga, Intero16(righe + 1), word::kSposta);
}

void BloccoProfondita(SessioneWord& sessione, const Separatori& separatori) {
  TabellaTenuta tabella;
  Prova([&] { CreaTabella(sessione, tabella, Stato().NumeroPassi + 2); });
  ScriviTitoli(tabella);
  ScriviProfondita(tabella, separatori);
  tabella.reset();
  ImpostaLarghezze(sessione, 1);
  Prova([&] { EsciDallaTabella(sessione, Stato().NumeroPassi + 2); });
}

// The one-row tables follow the depth table, in the order of the maxima.
void BloccoMassimo(SessioneWord& sessione, const RigaMassimo& massimo,
                   const Separatori& separatori) {
  TabellaTenuta tabella;
  Prova([&] { CreaTabella(sessione, tabella, kRigheTabellaSingola); });
  ScriviTitoli(tabella);
  ScriviMassimo(tabella, massimo.scarto, separatori);
  tabella.reset();
  ImpostaLarghezze(sessione, 1 + massimo.scarto);
  Prova([&] { EsciDallaTabella(sessione, kRigheTabellaSingola); });
}

// An empty line and the title, left-aligned; the next table goes into a
// centred paragraph below.
void Titolo(const word::Applicazione& app, const char* titolo) {
  Prova([&] { app.Selection().ParagraphFormat().Alignment(word::kAllineaSinistra); });
  Prova([&] { app.Selection().TypeText(kACapo); });
  Prova([&] { app.Selection().TypeText(std::string(titolo) + kACapo); });
  Prova([&] { app.Selection().ParagraphFormat().Alignment(word::kAllineaCentro); });
}

}  // namespace

void ScriviTabelle(SessioneWord& sessione, const word::Applicazione& app,
                   const Separatori& separatori) {
  BloccoProfondita(sessione, separatori);
  for (const RigaMassimo& massimo : kRigheMassimi) {
    Titolo(app, massimo.titoloRelazione);
    BloccoMassimo(sessione, massimo, separatori);
  }
}

// The formatting of a row needs its selection: without it, it would fall on
// whatever was selected before.
void FormattaIntestazioni(SessioneWord& sessione) {
  for (int k = 1; k <= kTabelle; ++k) {
    for (int j = 1; j <= kRigheIntestazione; ++j) {
      if (!Prova([&] {
            sessione.Global().ActiveDocument().Tables().Item(k).Rows().Item(j).Select();
          })) {
        continue;
      }
      Prova(
          [&] { sessione.Global().Selection().Rows().HeadingFormat(word::kInvertiIntestazione); });
      Prova([&] { sessione.Global().Selection().Font().Name(kCarattereIntestazioni); });
      Prova([&] { sessione.Global().Selection().Font().Size(kPuntiIntestazioni); });
    }
  }
  Prova([&] { sessione.Global().Selection().MoveDown(word::kUnitaRiga, 1); });
}
