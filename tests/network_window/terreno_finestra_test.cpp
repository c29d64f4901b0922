// The ground sampled along the reaches in the network window: the rows
// follow a reach's new name, go with a change or a move of its manholes in
// the same step, come back with undo; the table counts them and its menu
// clears them; the profile draws them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <functional>
#include <map>

#include "guida_finestra.h"
#include "network_report/profilo.h"
#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/modello_foglio.h"
#include "network_window/tabella_rete.h"
#include "network_window/vista_profilo.h"

namespace {

using Conteggi = std::map<std::string, int>;

// The test network with ground along each reach, and rows of a reach that
// is not there, as a file may hold them.
FoglioRete FoglioConTerreno() {
  FoglioRete foglio = FoglioDiProva();
  // Seven rows: three for T1, placed among the others, two for T3, one for T2, and one for T9,
  // which no reach is named.
  foglio.terreno = {{"T1", 20, 101.0}, {"T2", 30, 100.5}, {"T1", 40, 100.2}, {"T3", 20, 100.4},
                    {"T1", 60, 100.8}, {"T9", 10, 99.0},  {"T3", 40, 100.2}};
  return foglio;
}

// Counts the rows by reach name. A name with no rows has no entry, so an empty list gives an empty
// map.
Conteggi ContaRighe(const std::vector<PuntoTerreno>& terreno) {
  Conteggi conteggi;
  for (const PuntoTerreno& punto : terreno) {
    ++conteggi[punto.tratto];
  }
  return conteggi;
}

class TerrenoFinestra : public ::testing::Test {
 protected:
  void SetUp() override {
    finestra_ = new FinestraRete;
    finestra_->show();
    // The sheet goes in through Sostituisci before the window is made active, as the key helpers
    // need.
    finestra_->Documento().Sostituisci(FoglioConTerreno());
    finestra_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra_));
  }
  void TearDown() override {
    // Marked clean so the test's edits are not left as unsaved work when the window closes.
    finestra_->Documento().Pila()->setClean();
    finestra_->close();
    QApplication::processEvents();
  }

  const FoglioRete& Foglio() const { return finestra_->Documento().Foglio(); }
  ModelloFoglio* ModelloTratti() const {
    return finestra_->Documento().Modello(TabellaFoglio::Tratti);
  }
  // What the count column shows for each reach row, by the reach's name.
  Conteggi Mostrati() const {
    Conteggi conteggi;
    for (int riga = 0; riga < ModelloTratti()->rowCount(); ++riga) {
      // ColonnaTerreno is the read-only column that holds each reach's count of points.
      const int punti =
          ModelloTratti()->index(riga, ModelloTratti()->ColonnaTerreno()).data().toInt();
      // Reaches with no points are left out, to match ContaRighe, which never holds a zero.
      if (punti > 0) {
        conteggi[Foglio().tratti[riga][kColonnaNome]] = punti;
      }
    }
    return conteggi;
  }

  FinestraRete* finestra_;
};

struct CasoModifica {
  const char* nome;
  std::function<void(FinestraRete&)> modifica;
  Conteggi attesi;  // the rows left, by reach
};

class ModificaTerreno : public TerrenoFinestra,
                        public ::testing::WithParamInterface<CasoModifica> {};

TEST_P(ModificaTerreno, TheRowsFollowInTheSameStepAndUndoBringsThemBack) {
  const FoglioRete prima = Foglio();
  GetParam().modifica(*finestra_);
  const FoglioRete dopo = Foglio();
  // Fails if neither the manholes nor the reaches changed, which would leave nothing to test.
  ASSERT_NE(dopo.pozzetti == prima.pozzetti && dopo.tratti == prima.tratti, true)
      << "the edit was made";
  EXPECT_EQ(ContaRighe(dopo.terreno), GetParam().attesi);
  Conteggi attesiMostrati;  // rows of no reach have no row to show them
  // Of the expected counts, only the names that still have a reach row.
  for (const RigaFoglio& tratto : dopo.tratti) {
    if (GetParam().attesi.count(tratto[kColonnaNome]) > 0) {
      attesiMostrati[tratto[kColonnaNome]] = GetParam().attesi.at(tratto[kColonnaNome]);
    }
  }
  EXPECT_EQ(Mostrati(), attesiMostrati);
  // The edit and its ground rows together make a single undo step.
  EXPECT_EQ(finestra_->Documento().Pila()->count(), 1) << "one step";
  Tasto(finestra_->TabellaTratti(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Foglio(), prima) << "the rows back, in their order";
  EXPECT_EQ(ContaRighe(Foglio().terreno), ContaRighe(prima.terreno));
  // Ctrl+Shift+Z redoes, bringing back the sheet as it was after the edit, ground rows included.
  Tasto(finestra_->TabellaTratti(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Foglio(), dopo);
}

// Picks the manholes' or the reaches' view by table and types into its cell.
void Digita(TabellaFoglio tabella, int riga, int colonna, const char* testo, FinestraRete& f) {
  DigitaCella(tabella == TabellaFoglio::Pozzetti ? f.TabellaPozzetti() : f.TabellaTratti(), riga,
              colonna, testo);
}

// Ctrl+- on the row, as a user deletes it.
void EliminaRiga(QTableView* vista, int riga) {
  // Cleared first, so only this row is selected when Ctrl+- deletes.
  vista->clearSelection();
  vista->selectRow(riga);
  Tasto(vista, Qt::Key_Minus, Qt::ControlModifier);
}

constexpr auto P = TabellaFoglio::Pozzetti;
constexpr auto T = TabellaFoglio::Tratti;
// Every row kept, as FoglioConTerreno holds them.
const Conteggi kTutti = {{"T1", 3}, {"T2", 1}, {"T3", 2}, {"T9", 1}};

// Moving P1 (row 0), or giving T1 another upstream manhole, drops T1's three rows. Moving P4 (row
// 3) drops T3's two rows. Moving P2 leaves only T9's row. Pasting 80 and -61 over P3 drops T2's
// one row. "0,0" reads as P1's own x, so nothing moves. Renaming T3 to T9 keeps T3's two rows
// under the new name and drops the old T9 row: 2, not 3. Swapping T1 and T3 in a paste moves the
// counts with the names.
INSTANTIATE_TEST_SUITE_P(
    Casi, ModificaTerreno,
    ::testing::Values(
        CasoModifica{"RenamedReachTakesItsRows",
                     [](FinestraRete& f) { Digita(T, 0, 0, "Collettore", f); },
                     {{"Collettore", 3}, {"T2", 1}, {"T3", 2}, {"T9", 1}}},
        CasoModifica{"UpstreamManholeMovedInX",
                     [](FinestraRete& f) { Digita(P, 0, 1, "1", f); },
                     {{"T2", 1}, {"T3", 2}, {"T9", 1}}},
        CasoModifica{"DownstreamManholeMovedInY",
                     [](FinestraRete& f) { Digita(P, 3, 2, "5", f); },
                     {{"T1", 3}, {"T2", 1}, {"T9", 1}}},
        // The junction is an end of all three.
        CasoModifica{
            "JunctionMoved", [](FinestraRete& f) { Digita(P, 1, 1, "81", f); }, {{"T9", 1}}},
        CasoModifica{"SamePlaceWrittenAnew", [](FinestraRete& f) { Digita(P, 0, 1, "0,0", f); },
                     kTutti},
        CasoModifica{"GroundLevelOfAManhole", [](FinestraRete& f) { Digita(P, 0, 3, "102", f); },
                     kTutti},
        CasoModifica{"LengthTyped", [](FinestraRete& f) { Digita(T, 0, 3, "85", f); }, kTutti},
        CasoModifica{"OtherUpstreamManhole",
                     [](FinestraRete& f) { Digita(T, 0, 1, "P3", f); },
                     {{"T2", 1}, {"T3", 2}, {"T9", 1}}},
        CasoModifica{"PositionsPasted",
                     [](FinestraRete& f) { IncollaIn(f.TabellaPozzetti(), 2, 1, "80\t-61\n"); },
                     {{"T1", 3}, {"T3", 2}, {"T9", 1}}},
        CasoModifica{"ManholeDeleted",
                     [](FinestraRete& f) { EliminaRiga(f.TabellaPozzetti(), 0); },
                     {{"T2", 1}, {"T3", 2}, {"T9", 1}}},
        CasoModifica{"ManholeRowInsertedAbove",
                     [](FinestraRete& f) {
                       f.TabellaPozzetti()->clearSelection();
                       f.TabellaPozzetti()->selectRow(0);
                       // Ctrl++ on a selected row inserts a row; no manhole moves, so every ground
                       // row stays.
                       Tasto(f.TabellaPozzetti(), Qt::Key_Plus, Qt::ControlModifier);
                     },
                     kTutti},
        CasoModifica{"ManholeRenamedInItsReachesToo",
                     [](FinestraRete& f) {
                       // Yes renames P1 in T1 as well, so T1 keeps its ends and its three rows.
                       Rispondi("Yes");
                       Digita(P, 0, 0, "Testa", f);
                     },
                     kTutti},
        CasoModifica{"ManholeRenamedAlone",
                     [](FinestraRete& f) {
                       // With No, T1 still names P1, which is now gone, and T1 loses its three
                       // rows.
                       Rispondi("No");
                       Digita(P, 0, 0, "Testa", f);
                     },
                     {{"T2", 1}, {"T3", 2}, {"T9", 1}}},
        CasoModifica{"ReachDeleted",
                     [](FinestraRete& f) { EliminaRiga(f.TabellaTratti(), 1); },
                     {{"T1", 3}, {"T3", 2}, {"T9", 1}}},
        // The rows of no reach were not sampled along T3.
        CasoModifica{"ReachTakesTheNameOfRowsOfNoReach",
                     [](FinestraRete& f) { Digita(T, 2, 0, "T9", f); },
                     {{"T1", 3}, {"T2", 1}, {"T9", 2}}},
        CasoModifica{"TwoReachesSwapNamesInAPaste",
                     [](FinestraRete& f) { IncollaIn(f.TabellaTratti(), 0, 0, "T3\nT2\nT1\n"); },
                     {{"T1", 2}, {"T2", 1}, {"T3", 3}, {"T9", 1}}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(TerrenoFinestra, TheCountIsAReadOnlyColumnBeforeTheResults) {
  const int colonna = ModelloTratti()->ColonnaTerreno();
  // The count column comes right after the input columns and right before the outcome column.
  EXPECT_EQ(colonna, ModelloTratti()->ColonneIngresso());
  EXPECT_EQ(ModelloTratti()->ColonnaEsito(), colonna + 1);
  EXPECT_EQ(
      ModelloTratti()->headerData(colonna, Qt::Horizontal, Qt::DisplayRole).toString().trimmed(),
      "Punti terreno");
  EXPECT_FALSE(ModelloTratti()->flags(ModelloTratti()->index(0, colonna)) & Qt::ItemIsEditable);
  // T9 has rows but no reach row, so nothing shows its count.
  EXPECT_EQ(Mostrati(), (Conteggi{{"T1", 3}, {"T2", 1}, {"T3", 2}}));
  // A paste that reaches it changes only the inputs before it.
  IncollaIn(finestra_->TabellaTratti(), 0, colonna, "7\n");
  // Pasting 7 into the count column leaves T1's count at 3.
  EXPECT_EQ(Mostrati()["T1"], 3);
}

// Right click on the reach, then the menu's item by its text.
void DalMenu(QTableView* vista, int riga, const QString& voce, bool* abilitata = nullptr) {
  // Armed before the right click, the lambda runs from the event loop once the popup is up, so it
  // finds the popup as the active one. It records whether the item is enabled, triggers it only
  // when it is, and closes the menu either way.
  QTimer::singleShot(0, [voce, abilitata] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* azione : menu->actions()) {
      if (azione->text() == voce) {
        if (abilitata != nullptr) {
          *abilitata = azione->isEnabled();
        }
        if (azione->isEnabled()) {
          azione->trigger();
        }
        menu->close();
        return;
      }
    }
    ADD_FAILURE() << "no " << voce.toStdString() << " in the menu";
    menu->close();
  });
  // The click lands on a cell of the row, and that row decides which reaches the menu acts on.
  const QPoint punto = vista->visualRect(vista->model()->index(riga, 4)).center();
  QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, vista->viewport()->mapToGlobal(punto));
  QApplication::sendEvent(vista->viewport(), &clic);
  // Sent to the viewport, as a real right click is, then events run so the menu's effect lands
  // before the checks.
  QApplication::processEvents();
}

TEST_F(TerrenoFinestra, TheMenuClearsTheSelectedReachesInOneStep) {
  const FoglioRete prima = Foglio();
  QTableView* tratti = finestra_->TabellaTratti();
  tratti->clearSelection();
  tratti->selectionModel()->select(ModelloTratti()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  tratti->selectionModel()->select(ModelloTratti()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // Rows 0 and 2, T1 and T3, are selected; the click on row 2 falls inside the selection, so both
  // reaches are cleared.
  DalMenu(tratti, 2, "Cancella terreno del tratto");
  // T9's row belongs to no reach and stays.
  EXPECT_EQ(ContaRighe(Foglio().terreno), (Conteggi{{"T2", 1}, {"T9", 1}}));
  EXPECT_EQ(Mostrati(), (Conteggi{{"T2", 1}}));
  EXPECT_EQ(finestra_->Documento().Pila()->count(), 1);
  EXPECT_TRUE(finestra_->isWindowModified());
  Tasto(tratti, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Foglio(), prima);
  // A click outside the selection clears the reach clicked alone.
  DalMenu(tratti, 1, "Cancella terreno del tratto");
  // Row 1 is T2, so only its one row goes; the undo before this brought T1 and T3 back.
  EXPECT_EQ(ContaRighe(Foglio().terreno), (Conteggi{{"T1", 3}, {"T3", 2}, {"T9", 1}}));
  // Nothing left to clear: the item is there, disabled.
  bool abilitata = true;
  tratti->clearSelection();
  DalMenu(tratti, 1, "Cancella terreno del tratto", &abilitata);
  EXPECT_FALSE(abilitata);
  // The new clear pushed after the undo discarded the undone step, so the stack holds one step,
  // and the disabled item added none.
  EXPECT_EQ(finestra_->Documento().Pila()->count(), 1);
}

TEST_F(TerrenoFinestra, TheProfileDrawsTheRowsAndFollowsTheirEdits) {
  finestra_->MostraProfilo(0);  // T1, then T3 to the outlet
  const auto terreno = [this] { return finestra_->VistaDelProfilo()->ProfiloMostrato().terreno; };
  const auto contiene = [&](double progressiva, double quota) {
    for (const PuntoProfilo& punto : terreno()) {
      // The chainage is compared with a tolerance, the level exactly.
      if (std::abs(punto.progressiva - progressiva) < 1e-9 && punto.quota == quota) {
        return true;
      }
    }
    return false;
  };
  // The ends and the rows between them: T1 is 80 m long.
  EXPECT_EQ(terreno().size(), 3u + 3u + 2u);
  // Eight points: the three manholes that end the two reaches, T1's three rows and T3's two. T1's
  // row at 40 m sits at chainage 40.
  EXPECT_TRUE(contiene(40, 100.2));
  // T3's rows are offset by T1's 80 m, so T3's row at 20 m is at 100.
  EXPECT_TRUE(contiene(80 + 20, 100.4));
  // The upstream manhole moved: T1's rows go, T3's stay.
  DigitaCella(finestra_->TabellaPozzetti(), 0, 2, "1");
  EXPECT_FALSE(contiene(40, 100.2));
  // T1's rows are gone; the three ends and T3's two rows stay.
  EXPECT_EQ(terreno().size(), 3u + 2u);
  Tasto(finestra_->TabellaPozzetti(), Qt::Key_Z, Qt::ControlModifier);
  // Undo brings T1's rows back into the drawn profile.
  EXPECT_TRUE(contiene(40, 100.2));
}

}  // namespace
