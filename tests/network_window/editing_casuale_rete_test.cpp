// Random editing of the real network window: typed cells, pasted blocks,
// undo and redo, rows inserted and deleted, per seed. After every event the
// window is alive and each reach shows what a fresh design of the cells now
// shown gives; at the end, undoing every step gives back the starting
// document exactly, the ground along the reaches included, and redoing
// them the last one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QUndoStack>
#include <random>
#include <set>
#include <string>

#include "calc/valore_numerico.h"
#include "guida_finestra.h"
#include "network/progetto_rete.h"
#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/modello_foglio.h"
#include "network_window/tabella_rete.h"

namespace {

constexpr int kEventiPerSeme = 250;

// The number of a cell as the test reads it: empty, a number read whole,
// or none at all (the cell does not read).
struct Lettura {
  bool leggibile = true;
  std::optional<double> valore;
};

Lettura Leggi(const std::string& testo) {
  if (testo.find_first_not_of(' ') == std::string::npos) {
    return {};
  }
  const LetturaNumerica letto = LeggiNumero(testo);
  return letto.intero ? Lettura{true, letto.valore} : Lettura{false, std::nullopt};
}

// The network the cells shown describe, read here on their own; false when
// some cell does not read.
bool ReteMostrata(const FoglioRete& foglio, Rete& rete) {
  bool leggibile = true;
  const auto numero = [&leggibile](const std::string& testo) {
    const Lettura l = Leggi(testo);
    leggibile = leggibile && l.leggibile;
    return l.valore;
  };
  for (const RigaFoglio& c : foglio.pozzetti) {
    rete.pozzetti.push_back({c[0], numero(c[1]), numero(c[2]), numero(c[3]), numero(c[4])});
  }
  for (const RigaFoglio& c : foglio.tratti) {
    rete.tratti.push_back({c[0], c[1], c[2], numero(c[3]), numero(c[4]), numero(c[5]), numero(c[6]),
                           numero(c[7]), numero(c[8]), c[9]});
  }
  rete.parametri = {{"a", "60"}, {"n", "0.5"}};
  rete.terrenoTratti = foglio.terreno;
  return leggibile;
}

class EditingCasuale {
 public:
  explicit EditingCasuale(unsigned seme) : caso_(seme) {
    finestra_ = new FinestraRete;
    finestra_->show();
    FoglioRete iniziale = FoglioDiProva();
    // Ground along the reaches, with a dip under T1, and rows of no reach:
    // the edits drop and rename them, and undo must give them back exactly.
    iniziale.terreno = {{"T1", 30, 99.8},
                        {"T2", 20, 100.9},
                        {"T1", 50, 100.4},
                        {"T3", 30, 100.3},
                        {"T7", 5, 100.0}};
    finestra_->Documento().Sostituisci(iniziale);
    iniziale_ = finestra_->Documento().Foglio();
  }
  ~EditingCasuale() {
    finestra_->Documento().Pila()->setClean();
    finestra_->close();
  }

  std::string Evento() {
    const int tipo = Tra(0, 99);
    const TabellaFoglio tabella = Tra(0, 2) == 0 ? TabellaFoglio::Pozzetti : TabellaFoglio::Tratti;
    QTableView* vista = Vista(tabella);
    const int righe = vista->model()->rowCount();
    const int colonne = static_cast<int>(ColonneIngresso(tabella).size());
    if (tipo < 45 && righe > 0) {
      const int riga = Tra(0, righe - 1);
      const int colonna = Tra(0, colonne - 1);
      const QString testo = Testo(tabella, colonna);
      RispondiSeChiede(tabella, riga, colonna, testo);
      DigitaCella(vista, riga, colonna, testo);
      return "type '" + testo.toStdString() + "' at " + Dove(tabella, riga, colonna);
    }
    if (tipo < 60) {
      const int riga = Tra(0, righe);
      const int colonna = Tra(0, colonne - 1);
      QString blocco;
      const int altezza = Tra(1, 3), larghezza = Tra(1, 4);
      for (int i = 0; i < altezza; ++i) {
        for (int j = 0; j < larghezza; ++j) {
          blocco += (j > 0 ? "\t" : "") + Testo(tabella, std::min(colonna + j, colonne - 1));
        }
        blocco += '\n';
      }
      IncollaIn(vista, std::min(riga, std::max(0, righe - 1)), colonna, blocco);
      return "paste '" + blocco.toStdString() + "' at " + Dove(tabella, riga, colonna);
    }
    if (tipo < 75) {
      Tasto(vista, Qt::Key_Z, Qt::ControlModifier);
      return "undo";
    }
    if (tipo < 85) {
      Tasto(vista, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      return "redo";
    }
    vista->clearSelection();
    if (righe > 0 && Tra(0, 1) == 0) {
      vista->selectRow(Tra(0, righe - 1));
    }
    const bool inserisci = tipo < 93;
    Tasto(vista, inserisci ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
    return std::string(inserisci ? "insert" : "delete") + " rows in " +
           (tabella == TabellaFoglio::Pozzetti ? "Pozzetti" : "Tratti");
  }

  // Empty when the window shows what it should, else what is wrong.
  std::string Verifica() {
    if (!finestra_->isVisible()) {
      return "the window is gone";
    }
    const FoglioRete& foglio = finestra_->Documento().Foglio();
    const ModelloFoglio* modello = finestra_->Documento().Modello(TabellaFoglio::Tratti);
    if (modello->rowCount() != static_cast<int>(foglio.tratti.size())) {
      return "the table's rows are not the document's";
    }
    Rete rete;
    if (!ReteMostrata(foglio, rete)) {
      return VerificaNonCalcolati(foglio);
    }
    ++confrontiPieni_;
    const RisultatiRete attesi = ProgettaRete(rete);
    for (int riga = 0; riga < modello->rowCount(); ++riga) {
      const QString esito = modello->Testo(riga, modello->ColonnaEsito());
      if (esito.toStdString() != attesi.tratti[riga].Esito()) {
        return "reach " + std::to_string(riga + 1) + " shows '" + esito.toStdString() +
               "', the core gives '" + attesi.tratti[riga].Esito() + "'";
      }
      const int colonna = modello->ColonnaDi("portata_progetto_l_s");
      const std::optional<double> portata = attesi.tratti[riga].portataProgetto;
      if (modello->Testo(riga, colonna) !=
          (portata ? QLocale().toString(*portata, 'f', 2) : QString())) {
        return "reach " + std::to_string(riga + 1) + " shows another design discharge";
      }
    }
    return {};
  }

  // Every step undone gives the start back; redone, the end.
  std::string VerificaStoria() {
    QUndoStack* pila = finestra_->Documento().Pila();
    const FoglioRete finale = finestra_->Documento().Foglio();
    const int fine = pila->index();  // steps undone last are still there to redo
    while (pila->canUndo()) {
      pila->undo();
    }
    if (!(finestra_->Documento().Foglio() == iniziale_)) {
      return "undoing every step does not give the start back";
    }
    while (pila->index() < fine) {
      pila->redo();
    }
    return finestra_->Documento().Foglio() == finale ? std::string()
                                                     : "redoing every step does not give the end";
  }

 private:
  int Tra(int minimo, int massimo) {
    return std::uniform_int_distribution<int>(minimo, massimo)(caso_);
  }

  QTableView* Vista(TabellaFoglio tabella) {
    return tabella == TabellaFoglio::Pozzetti ? finestra_->TabellaPozzetti()
                                              : finestra_->TabellaTratti();
  }

  std::string Dove(TabellaFoglio tabella, int riga, int colonna) {
    return std::string(tabella == TabellaFoglio::Pozzetti ? "Pozzetti" : "Tratti") + " " +
           std::to_string(riga) + "," + std::to_string(colonna);
  }

  // A text a user might put in the column: names of manholes, numbers with
  // a point or a comma, empty cells, and now and then one that does not
  // read.
  QString Testo(TabellaFoglio tabella, int colonna) {
    const char* pozzetti[] = {"P1", "P2", "P3", "P4", "P5", "X"};
    const char* numeri[] = {"0", "1.5", "0,6", "80", "100,2", "-3", "", "99.5"};
    const char* errati[] = {"1.000,5", "abc"};
    const bool nome = colonna == kColonnaNome || (tabella == TabellaFoglio::Tratti && colonna <= 2);
    if (nome) {
      return pozzetti[Tra(0, 5)];
    }
    if (tabella == TabellaFoglio::Tratti && colonna == 9) {
      return Tra(0, 3) == 0 ? "Calcestruzzo" : "";
    }
    return Tra(0, 39) == 0 ? errati[Tra(0, 1)] : numeri[Tra(0, 7)];
  }

  // Renaming a manhole that reaches use asks first: the user answers.
  void RispondiSeChiede(TabellaFoglio tabella, int riga, int colonna, const QString& testo) {
    if (tabella != TabellaFoglio::Pozzetti || colonna != kColonnaNome) {
      return;
    }
    const std::string prima = finestra_->Documento().Foglio().pozzetti[riga][0];
    if (prima.empty() || prima == testo.toStdString()) {
      return;
    }
    for (const RigaFoglio& tratto : finestra_->Documento().Foglio().tratti) {
      if (tratto[1] == prima || tratto[2] == prima) {
        Rispondi(Tra(0, 1) == 0 ? "Yes" : "No");
        return;
      }
    }
  }

  // With a bad cell, its reach, and every reach at a manhole with one,
  // shows that it was not computed.
  std::string VerificaNonCalcolati(const FoglioRete& foglio) {
    std::set<std::string> pozzettiErrati;
    for (const RigaFoglio& c : foglio.pozzetti) {
      for (int colonna = 1; colonna < 5; ++colonna) {
        if (!Leggi(c[colonna]).leggibile) {
          pozzettiErrati.insert(c[0]);
        }
      }
    }
    const ModelloFoglio* modello = finestra_->Documento().Modello(TabellaFoglio::Tratti);
    for (int riga = 0; riga < static_cast<int>(foglio.tratti.size()); ++riga) {
      const RigaFoglio& c = foglio.tratti[riga];
      bool errato = pozzettiErrati.count(c[1]) > 0 || pozzettiErrati.count(c[2]) > 0;
      for (int colonna = 3; colonna < 9; ++colonna) {
        errato = errato || !Leggi(c[colonna]).leggibile;
      }
      if (errato && !modello->Testo(riga, modello->ColonnaEsito()).startsWith("non calcolato: ")) {
        return "reach " + std::to_string(riga + 1) + " has a bad cell and is computed";
      }
    }
    return {};
  }

  std::mt19937 caso_;

 public:
  int confrontiPieni_ = 0;  // events checked against the core on every reach

 private:
  FinestraRete* finestra_;
  FoglioRete iniziale_;
};

class EditingCasualeRete : public ::testing::TestWithParam<unsigned> {};

TEST_P(EditingCasualeRete, EveryEventShowsTheCoreOnTheCellsShownAndUndoesExactly) {
  EditingCasuale editing(GetParam());
  std::vector<std::string> ultimi;
  for (int evento = 0; evento < kEventiPerSeme; ++evento) {
    ultimi.push_back(editing.Evento());
    if (ultimi.size() > 5) {
      ultimi.erase(ultimi.begin());
    }
    const std::string problema = editing.Verifica();
    if (!problema.empty()) {
      std::string storia;
      for (const std::string& e : ultimi) {
        storia += "\n  " + e;
      }
      FAIL() << "seed " << GetParam() << ", event " << evento << ": " << problema
             << "\nlast events:" << storia;
    }
  }
  EXPECT_EQ(editing.VerificaStoria(), "");
  EXPECT_GT(editing.confrontiPieni_, kEventiPerSeme / 10) << "too few events checked whole";
}

INSTANTIATE_TEST_SUITE_P(Semi, EditingCasualeRete, ::testing::Values(1u, 2u, 3u, 20261213u));

}  // namespace
