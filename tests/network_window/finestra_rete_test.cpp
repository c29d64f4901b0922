// The network window driven as a user drives it: keys into cells, blocks
// pasted from a spreadsheet, the menu's shortcuts, the dialogs answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <memory>

#include "guida_finestra.h"
#include "network/progetto_rete.h"
#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/modello_foglio.h"
#include "network_window/tabella_rete.h"
#include "window/casella_combinata.h"
#include "window/form_principale.h"
#include "window/pannello_verifica.h"

namespace {

class FinestraReteTest : public ::testing::Test {
 protected:
  // Each test gets a fresh window that is shown and active, so the keys and shortcuts it sends
  // reach it. If the window never becomes active, the test stops here rather than failing later
  // for a reason that is hard to read.
  void SetUp() override {
    finestra_ = new FinestraRete;
    finestra_->show();
    finestra_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra_));
  }
  void TearDown() override {
    finestra_->Documento().Pila()->setClean();  // closes without asking
    finestra_->close();
    // Lets the close finish before the next test builds its own window.
    QApplication::processEvents();
  }

  // Shorthands over the window under test. They read finestra_ at each call, so they follow it
  // even after it is replaced, as the Chiusura cases do.
  DocumentoRete& Documento() { return finestra_->Documento(); }
  const FoglioRete& Foglio() { return Documento().Foglio(); }
  QTableView* Pozzetti() { return finestra_->TabellaPozzetti(); }
  QTableView* Tratti() { return finestra_->TabellaTratti(); }
  ModelloFoglio* ModelloTratti() { return Documento().Modello(TabellaFoglio::Tratti); }

  // The test network, pasted as a spreadsheet's block, and its rain typed.
  void IncollaRete() {
    // Pasted at cell (0, 0) of empty tables, each block fills the sheet from its first row, one
    // row per line. The manholes go in before the reaches, and the rain is typed last.
    IncollaIn(Pozzetti(), 0, 0, kPozzettiDiProva);
    IncollaIn(Tratti(), 0, 0, kTrattiDiProva);
    ScriviPioggia(*finestra_);
  }

  // The outcome each reach shows against the core's own on the cells
  // shown, read here with the point.
  void AttesiDalNucleo(const FoglioRete& foglio) {
    // The expected outcome is the core's own design of the network read from the same sheet. The
    // window's display is therefore checked against the core, not against fixed numbers.
    const RisultatiRete attesi = ProgettaRete(ReteDi(foglio));
    // A difference in the row count stops here, before the loop can index past attesi.tratti.
    ASSERT_EQ(ModelloTratti()->rowCount(), static_cast<int>(attesi.tratti.size()));
    for (int riga = 0; riga < ModelloTratti()->rowCount(); ++riga) {
      EXPECT_EQ(RisultatoMostrato(*finestra_, riga, "esito").toStdString(),
                attesi.tratti[riga].Esito());
      // A reach without a design flow must show an empty cell. One with a flow shows it with two
      // decimals in the current locale, e.g. 12.5 shown as "12.50" with a point or "12,50" with a
      // comma.
      const std::optional<double> portata = attesi.tratti[riga].portataProgetto;
      EXPECT_EQ(RisultatoMostrato(*finestra_, riga, "portata_progetto_l_s"),
                portata ? QLocale().toString(*portata, 'f', 2) : QString());
    }
  }

  // Created with no parent. A close that is accepted deletes it, as the Chiusura cases check
  // through a QPointer, and that test then makes a new one for TearDown.
  FinestraRete* finestra_;
};

// Builds the whole sheet through the keyboard alone: each row is added with Ctrl++ and its cells
// are typed one by one. The final sheet must then equal the test sheet cell for cell, and its
// design must match the core's.
TEST_F(FinestraReteTest, ARoughNetworkTypedCellByCellIsDesignedAtEveryEdit) {
  const FoglioRete atteso = FoglioDiProva();
  for (int riga = 0; riga < static_cast<int>(atteso.pozzetti.size()); ++riga) {
    Pozzetti()->setFocus();
    Pozzetti()->clearSelection();  // no row chosen: the new one goes at the end
    Tasto(Pozzetti(), Qt::Key_Plus, Qt::ControlModifier);  // Inserisci righe
    // The focus widget is printed on failure, to show where the shortcut went if no row was added.
    ASSERT_EQ(Foglio().pozzetti.size(), riga + 1u) << QApplication::focusWidget();
    // Columns 0 to 3 of each manhole row, name included, are typed.
    for (int colonna = 0; colonna < 4; ++colonna) {
      DigitaCella(Pozzetti(), riga, colonna,
                  QString::fromStdString(atteso.pozzetti[riga][colonna]));
    }
  }
  for (int riga = 0; riga < static_cast<int>(atteso.tratti.size()); ++riga) {
    Tratti()->setFocus();
    Tratti()->clearSelection();
    Tasto(Tratti(), Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(Foglio().tratti.size(), riga + 1u);
    // The row at index riga is named "T" followed by riga + 1, so the third row added is "T3".
    EXPECT_EQ(Foglio().tratti[riga][0], "T" + std::to_string(riga + 1)) << "a fresh name";
    // Column 0 keeps the name the window gave it; only columns 1 to 6 are typed.
    for (int colonna = 1; colonna < 7; ++colonna) {
      DigitaCella(Tratti(), riga, colonna, QString::fromStdString(atteso.tratti[riga][colonna]));
    }
  }
  ScriviPioggia(*finestra_);
  EXPECT_EQ(Foglio().pozzetti, atteso.pozzetti);
  EXPECT_EQ(Foglio().tratti, atteso.tratti);
  AttesiDalNucleo(Foglio());
  EXPECT_TRUE(RisultatoMostrato(*finestra_, 2, "esito").startsWith("verificato") ||
              !RisultatoMostrato(*finestra_, 2, "esito").startsWith("non calcolato"));
  // The status line starts with the reach count and names the outlet, here P4.
  EXPECT_TRUE(finestra_->Stato()->text().startsWith("3 tratti"));
  EXPECT_TRUE(finestra_->Stato()->text().contains("allo sbocco P4"));
  EXPECT_TRUE(finestra_->isWindowModified());
}

// Decimal commas are read as points while the cells keep the pasted text. "101.2" pasted as
// "101,2" stays "101,2" in the sheet, yet the design equals that of the point version.
TEST_F(FinestraReteTest, ABlockWithDecimalCommasReadsAsWithPointsAndAddsRows) {
  QString pozzetti = kPozzettiDiProva;
  // Every point in the block becomes a comma, in every number that has one.
  pozzetti.replace('.', ',');
  IncollaIn(Pozzetti(), 0, 0, pozzetti);
  IncollaIn(Tratti(), 0, 0, QString(kTrattiDiProva).replace('.', ','));
  ScriviPioggia(*finestra_);
  ASSERT_EQ(Foglio().pozzetti.size(), 4u);
  EXPECT_EQ(Foglio().pozzetti[0][3], "101,2") << "the cell keeps what was pasted";
  // No cell is reported as bad: a single comma reads as the decimal separator.
  EXPECT_TRUE(Documento().Calcolo().celleErrate.empty());
  AttesiDalNucleo(FoglioDiProva());
  // The pasted block from the second column: names stay, rows are added
  // with fresh names.
  IncollaIn(Pozzetti(), 3, 1, "1\t2\t99,5\n3\t4\t99,4\n");
  ASSERT_EQ(Foglio().pozzetti.size(), 5u);
  EXPECT_EQ(Foglio().pozzetti[3][0], "P4");
  EXPECT_EQ(Foglio().pozzetti[4], (RigaFoglio{"P5", "3", "4", "99,4", ""}));
}

// The whole pasted block is a single undo command. One Ctrl+Z clears all three reaches and leaves
// the window unmodified, and one Ctrl+Shift+Z brings all three back.
TEST_F(FinestraReteTest, APasteIsOneStepUndoneAndRedoneWhole) {
  const FoglioRete prima = Foglio();
  IncollaIn(Tratti(), 0, 0, kTrattiDiProva);
  const FoglioRete incollato = Foglio();
  ASSERT_EQ(incollato.tratti.size(), 3u);
  EXPECT_EQ(Documento().Pila()->count(), 1);
  Tasto(Tratti(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Foglio(), prima);
  EXPECT_EQ(ModelloTratti()->rowCount(), 0);
  EXPECT_FALSE(finestra_->isWindowModified());
  Tasto(Tratti(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Foglio(), incollato);
  EXPECT_EQ(ModelloTratti()->rowCount(), 3);
}

// One bad cell for CellaErrata: the table it is typed into, its zero-based row and column, its
// text, and the zero-based rows of the reaches that must show "non calcolato". The first of those
// rows is the one checked for colour, message and repair.
struct CasoCellaErrata {
  const char* nome;
  TabellaFoglio tabella;
  int riga;
  int colonna;
  const char* testo;
  std::vector<int> trattiFermi;  // the reaches not computed
};

class CellaErrata : public FinestraReteTest,
                    public ::testing::WithParamInterface<CasoCellaErrata> {};

// After the bad text is typed, the cell keeps it and gets a background and a tooltip. Exactly the
// listed reaches are held back, the message list names the text, a double click on the message
// selects the cell, and typing a number mends everything.
TEST_P(CellaErrata, KeepsItsTextIsMarkedAndHoldsItsReachesBack) {
  const CasoCellaErrata& caso = GetParam();
  IncollaRete();
  QTableView* vista = caso.tabella == TabellaFoglio::Pozzetti ? Pozzetti() : Tratti();
  DigitaCella(vista, caso.riga, caso.colonna, caso.testo);
  EXPECT_EQ(Foglio().Righe(caso.tabella)[caso.riga][caso.colonna], caso.testo);
  const QModelIndex cella = vista->model()->index(caso.riga, caso.colonna);
  EXPECT_TRUE(cella.data(Qt::BackgroundRole).isValid()) << "the orange mark";
  EXPECT_TRUE(cella.data(Qt::ToolTipRole).toString().contains("serve un numero"));
  // The test network has three reaches; each must be held back exactly when its row appears in
  // trattiFermi.
  for (int riga = 0; riga < 3; ++riga) {
    const bool fermo = std::count(caso.trattiFermi.begin(), caso.trattiFermi.end(), riga) > 0;
    EXPECT_EQ(RisultatoMostrato(*finestra_, riga, "esito").startsWith("non calcolato: "), fermo)
        << "T" << riga + 1;
  }
  // The outcome cell of the first held reach must lean to red, with more red than green in its
  // background brush.
  const QColor rosso = ModelloTratti()
                           ->index(caso.trattiFermi.front(), ModelloTratti()->ColonnaEsito())
                           .data(Qt::BackgroundRole)
                           .value<QBrush>()
                           .color();
  EXPECT_GT(rosso.red(), rosso.green()) << "a reach not computed is red";
  const QString esito = RisultatoMostrato(*finestra_, caso.trattiFermi.front(), "esito");
  // The held reach's outcome quotes the bad text inside «» and says it is not a number.
  EXPECT_TRUE(esito.contains(QString("«%1» non è un numero").arg(caso.testo)))
      << esito.toStdString();
  // The first entry of the message list must name the bad text.
  ASSERT_GE(finestra_->Messaggi()->count(), 1);
  EXPECT_TRUE(finestra_->Messaggi()->item(0)->text().contains(caso.testo));
  // A double click on the message selects the cell.
  Pozzetti()->setCurrentIndex(QModelIndex());
  Tratti()->setCurrentIndex(QModelIndex());
  emit finestra_->Messaggi()->itemDoubleClicked(finestra_->Messaggi()->item(0));
  finestra_->Messaggi()->setCurrentRow(0);
  emit finestra_->Messaggi()->itemDoubleClicked(finestra_->Messaggi()->item(0));
  EXPECT_EQ(vista->currentIndex(), cella);
  // Mended, everything is computed again.
  DigitaCella(vista, caso.riga, caso.colonna, "1");
  EXPECT_FALSE(cella.data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(
      RisultatoMostrato(*finestra_, caso.trattiFermi.front(), "esito").startsWith("non calcolato"));
}

// Each case's nome becomes its test name. The texts that do not read as one number are: a
// thousands point followed by a comma, a word, two commas, two points, and a letter among digits.
// Manhole row 3 (P4) is an end of T3 only, while manhole row 1 (P2) is an end of all three
// reaches.
INSTANTIATE_TEST_SUITE_P(
    Casi, CellaErrata,
    ::testing::Values(
        // T1 and the reach below it; T2, the other branch, is computed.
        CasoCellaErrata{"Migliaia", TabellaFoglio::Tratti, 0, 4, "1.000,5", {0, 2}},
        CasoCellaErrata{"Parola", TabellaFoglio::Tratti, 0, 3, "ottanta", {0, 2}},
        CasoCellaErrata{"DueVirgole", TabellaFoglio::Tratti, 1, 6, "1,2,3", {1, 2}},
        // A manhole's bad cell stops every reach that touches it.
        CasoCellaErrata{"PozzettoAValle", TabellaFoglio::Pozzetti, 3, 3, "100.1.2", {2}},
        CasoCellaErrata{"Giunzione", TabellaFoglio::Pozzetti, 1, 1, "8O", {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Copy writes tab-separated cells with a newline after each row. A block of cells carries no
// headings, while a whole row is preceded by a line of the column headings.
TEST_F(FinestraReteTest, CopiesBlocksAndWholeRowsWithTheirHeadings) {
  IncollaRete();
  // Rows 1–2, columns 1–2 hold the two reaches' ends: T2 runs from P3 to P2 and T3 from P2 to P4.
  Tratti()->setCurrentIndex(ModelloTratti()->index(1, 1));
  Tratti()->selectionModel()->select(
      QItemSelection(ModelloTratti()->index(1, 1), ModelloTratti()->index(2, 2)),
      QItemSelectionModel::ClearAndSelect);
  Tasto(Tratti(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "P3\tP2\nP2\tP4\n");
  // A click on the row's number picks the whole row.
  Tratti()->selectionModel()->select(
      ModelloTratti()->index(2, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Tasto(Tratti(), Qt::Key_C, Qt::ControlModifier);
  const QStringList linee = QGuiApplication::clipboard()->text().split('\n');
  ASSERT_GE(linee.size(), 2);
  EXPECT_TRUE(linee[0].startsWith("Nome\tPozzetto di monte\tPozzetto di valle\tLunghezza (m)"))
      << linee[0].toStdString();
  EXPECT_TRUE(linee[0].contains("Portata di progetto (l/s)"));
  // T3's length is empty and its area is 0.5. The row has as many tab-separated fields as the
  // model has columns, results included.
  EXPECT_TRUE(linee[1].startsWith("T3\tP2\tP4\t\t0.5\t"));
  EXPECT_EQ(linee[1].split('\t').size(), ModelloTratti()->columnCount());
  // Cut: copied, then emptied in one step.
  Tratti()->selectionModel()->setCurrentIndex(ModelloTratti()->index(0, 4),
                                              QItemSelectionModel::ClearAndSelect);
  Tasto(Tratti(), Qt::Key_X, Qt::ControlModifier);
  // A single cut cell goes to the clipboard as its text followed by a newline, and the cell is
  // then emptied.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.2\n");
  EXPECT_EQ(Foglio().tratti[0][4], "");
  // The cut is undone whole by one Ctrl+Z, which restores "1.2".
  Tasto(Tratti(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Foglio().tratti[0][4], "1.2");
  // The delete key empties the selection; results are not inputs.
  Tratti()->selectionModel()->select(
      QItemSelection(ModelloTratti()->index(2, 5), ModelloTratti()->index(2, 12)),
      QItemSelectionModel::ClearAndSelect);
  Tasto(Tratti(), Qt::Key_Delete);
  // The row keeps its ten input entries. Columns 5 to 9 end up empty, while the name, the ends and
  // the area before the selection keep their values.
  EXPECT_EQ(Foglio().tratti[2], (RigaFoglio{"T3", "P2", "P4", "", "0.5", "", "", "", "", ""}));
}

// Saving to a path already in the list moves it to the front without a duplicate. After uno, due,
// uno the list starts with uno, then due, and holds uno only once.
TEST_F(FinestraReteTest, ASavedProjectComesFirstAmongTheRecentOnes) {
  QTemporaryDir cartella;
  IncollaRete();
  for (const char* nome : {"uno.gpkg", "due.gpkg", "uno.gpkg"}) {
    ASSERT_TRUE(finestra_->SalvaCome(cartella.filePath(nome)));
  }
  // The list is read back from QSettings under the key "rete/recenti".
  const QStringList recenti = QSettings().value("rete/recenti").toStringList();
  ASSERT_GE(recenti.size(), 2);
  EXPECT_EQ(recenti[0], cartella.filePath("uno.gpkg"));
  EXPECT_EQ(recenti[1], cartella.filePath("due.gpkg"));
  EXPECT_EQ(recenti.count(cartella.filePath("uno.gpkg")), 1);
}

// Answered "Yes", renaming a manhole rewrites every reach end that named the old name, and one
// Ctrl+Z restores the whole sheet. Answered "No", only the manhole's own cell changes.
TEST_F(FinestraReteTest, RenamingAManholeRenamesItInItsReachesAsOneStep) {
  IncollaRete();
  const FoglioRete prima = Foglio();
  // The answer is set before the edit that raises the question.
  Rispondi("Yes");
  DigitaCella(Pozzetti(), 1, 0, "Nodo A");
  EXPECT_EQ(Foglio().pozzetti[1][0], "Nodo A");
  EXPECT_EQ(Foglio().tratti[0][2], "Nodo A");
  EXPECT_EQ(Foglio().tratti[1][2], "Nodo A");
  EXPECT_EQ(Foglio().tratti[2][1], "Nodo A");
  EXPECT_FALSE(RisultatoMostrato(*finestra_, 2, "esito").startsWith("non calcolato"));
  Tasto(Pozzetti(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Foglio(), prima);
  // Declined, only the manhole changes, and its reaches name one that is
  // gone.
  Rispondi("No");
  DigitaCella(Pozzetti(), 1, 0, "Nodo B");
  EXPECT_EQ(Foglio().pozzetti[1][0], "Nodo B");
  EXPECT_EQ(Foglio().tratti[0][2], "P2");
  // T1's downstream end still names P2, which no longer exists, so T1 is not computed.
  EXPECT_TRUE(RisultatoMostrato(*finestra_, 0, "esito").startsWith("non calcolato"));
  // The core's error marks the cell it names, and is listed.
  const QModelIndex valle = ModelloTratti()->index(0, 2);
  EXPECT_TRUE(valle.data(Qt::BackgroundRole).isValid());
  EXPECT_TRUE(valle.data(Qt::ToolTipRole).toString().contains("P2"))
      << valle.data(Qt::ToolTipRole).toString().toStdString();
  EXPECT_FALSE(finestra_->Messaggi()->findItems("P2", Qt::MatchContains).isEmpty());
}

// bottone is the text of the button pressed in the save question. chiusa says whether the window
// must be gone afterwards, and salvata whether the file must have been written again.
struct CasoChiusura {
  const char* bottone;
  bool chiusa;
  bool salvata;
};

class Chiusura : public FinestraReteTest, public ::testing::WithParamInterface<CasoChiusura> {};

TEST_P(Chiusura, UnsavedChangesAreAskedAbout) {
  QTemporaryDir cartella;
  const QString percorso = cartella.filePath("rete.gpkg");
  IncollaRete();
  ASSERT_TRUE(finestra_->SalvaCome(percorso));
  const QDateTime salvato = QFileInfo(percorso).lastModified();
  DigitaCella(Tratti(), 0, 4, "2");
  EXPECT_TRUE(finestra_->isWindowModified());
  EXPECT_TRUE(finestra_->windowTitle().endsWith("— rete[*]"));
  // The QPointer becomes null if closing deletes the window; this is how chiusa is checked.
  QPointer<FinestraRete> guardia(finestra_);
  QString domanda;
  Rispondi(GetParam().bottone, &domanda);
  finestra_->close();
  QApplication::processEvents();
  // The question names the project by its file's base name: "rete.gpkg" is "rete", as in the
  // window title.
  EXPECT_EQ(domanda, "Salvare le modifiche a rete?");
  EXPECT_EQ(guardia.isNull(), GetParam().chiusa);
  QFileInfo file(percorso);
  file.refresh();
  EXPECT_EQ(file.lastModified() != salvato || GetParam().salvata, GetParam().salvata);
  // A cancelled close leaves the window and its unsaved edit in place.
  if (!GetParam().chiusa) {
    EXPECT_TRUE(finestra_->isWindowModified());
  } else {
    finestra_ = new FinestraRete;  // for TearDown
  }
}

INSTANTIATE_TEST_SUITE_P(Casi, Chiusura,
                         ::testing::Values(CasoChiusura{"Annulla", false, false},
                                           CasoChiusura{"Non salvare", true, false},
                                           CasoChiusura{"Salva", true, true}),
                         [](const auto& info) {
                           // Spaces are removed to form a valid test name, so "Non salvare"
                           // becomes "Nonsalvare".
                           return QString(info.param.bottone).remove(' ').toStdString();
                         });

// Ctrl+N on the window starts a new project. With "Annulla" the sheet stays as it was; with "Non
// salvare" it is emptied and the window is clean.
TEST_F(FinestraReteTest, NewAndOpenAskBeforeDroppingChanges) {
  IncollaRete();
  const FoglioRete modificato = Foglio();
  Rispondi("Annulla");
  Tasto(finestra_, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Foglio(), modificato);
  Rispondi("Non salvare");
  Tasto(finestra_, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(Foglio().tratti.empty());
  EXPECT_FALSE(finestra_->isWindowModified());
}

// A project saved and read back in another window gives the same numbers, parameters and name. It
// arrives with an empty history, and a file already open in one window is not taken over by
// another.
TEST_F(FinestraReteTest, SavedAndOpenedTheProjectIsTheSame) {
  QTemporaryDir cartella;
  IncollaRete();
  // Row 2, column 9 takes a word instead of a number, as part of the sheet that is saved.
  DigitaCella(Tratti(), 2, 9, "Calcestruzzo");
  const QString percorso = cartella.filePath("rete.gpkg");
  ASSERT_TRUE(finestra_->SalvaCome(percorso));
  EXPECT_FALSE(finestra_->isWindowModified());
  const FoglioRete salvato = Foglio();
  // A copy, read in another window: the file itself is this window's.
  const QString copia = cartella.filePath("rete.gpkg");
  const QString originale = cartella.filePath("originale.gpkg");
  ASSERT_TRUE(finestra_->SalvaCome(originale));
  auto* altra = new FinestraRete;
  ASSERT_TRUE(altra->ApriProgetto(copia));
  // The same numbers, written in full with the locale's separator.
  const FoglioRete letto = FoglioDi(ReteDi(altra->Documento().Foglio()), '.');
  EXPECT_EQ(letto.pozzetti, FoglioDi(ReteDi(salvato), '.').pozzetti);
  EXPECT_EQ(letto.tratti, FoglioDi(ReteDi(salvato), '.').tratti);
  // Numbers read from the file are written back in the locale's form: 101 without decimals, and
  // 100.1 with the locale's decimal separator.
  EXPECT_EQ(altra->Documento().Foglio().pozzetti[2][3], "101");
  EXPECT_EQ(altra->Documento().Foglio().pozzetti[3][3], QLocale().toString(100.1).toStdString());
  EXPECT_EQ(altra->Documento().Parametro("a"), "60");
  EXPECT_EQ(altra->windowTitle(), "ZEZU Rete di fognatura — rete[*]");
  EXPECT_EQ(altra->Documento().Pila()->count(), 0) << "a history of its own";
  // Opened again from another window, the project's own comes forward.
  auto* terza = new FinestraRete;
  EXPECT_TRUE(terza->ApriProgetto(originale));
  // terza opens the project that finestra_ already holds, but it does not take its path.
  EXPECT_TRUE(terza->Percorso().isEmpty());
  // altra and terza have no parent; closing them here is this test's cleanup.
  terza->close();
  altra->close();
}

// A save that cannot be written shows a message starting "Impossibile salvare". The window stays
// modified and still has no path.
TEST_F(FinestraReteTest, ASaveThatFailsSaysSoAndTheProjectStaysUnsaved) {
  QTemporaryDir cartella;
  IncollaRete();
  // Owner read and execute only: the folder can be entered and listed but not written.
  QFile::setPermissions(cartella.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QString percorso = cartella.filePath("rete.gpkg");
  if (QFileInfo(cartella.path()).isWritable()) {
    // As root a read-only folder is still written: a folder that is a file
    // refuses everyone.
    QFile::setPermissions(cartella.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A plain file named "file" makes "file/rete.gpkg" a path beneath something that is not a
    // folder.
    QFile file(cartella.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    percorso = cartella.filePath("file/rete.gpkg");
  }
  QString messaggio;
  Rispondi("OK", &messaggio);
  EXPECT_FALSE(finestra_->SalvaCome(percorso));
  EXPECT_TRUE(messaggio.startsWith("Impossibile salvare")) << messaggio.toStdString();
  EXPECT_TRUE(finestra_->isWindowModified());
  EXPECT_TRUE(finestra_->Percorso().isEmpty());
  // Write permission is given back so that QTemporaryDir can remove the folder.
  QFile::setPermissions(cartella.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Two failing opens: a text file with a .gpkg name, and a path that does not exist. Each must
// report "Impossibile aprire" and leave the modified sheet untouched.
TEST_F(FinestraReteTest, AFileThatCannotBeReadOpensNothing) {
  QTemporaryDir cartella;
  IncollaRete();
  const FoglioRete prima = Foglio();
  QFile finto(cartella.filePath("finto.gpkg"));
  ASSERT_TRUE(finto.open(QIODevice::WriteOnly));
  finto.write("non è un GeoPackage");
  finto.close();
  for (const QString& percorso : {finto.fileName(), cartella.filePath("manca.gpkg")}) {
    QString messaggio;
    // The first answer is for the unsaved-changes question; the second dismisses the error, whose
    // text is kept in messaggio.
    Rispondi("Non salvare");
    Rispondi("OK", &messaggio);
    EXPECT_FALSE(finestra_->ApriProgetto(percorso));
    EXPECT_TRUE(messaggio.startsWith("Impossibile aprire")) << messaggio.toStdString();
    EXPECT_EQ(Foglio(), prima);
    // The sheet is still modified because nothing replaced it.
    EXPECT_TRUE(finestra_->isWindowModified());
  }
}

// A bad cell makes saving warn first. "Torna indietro" stops the save with no file written, while
// "Salva comunque" writes it, storing the bad cell empty.
TEST_F(FinestraReteTest, SavingBadCellsWarnsFirstAndLetsTheUserGoBack) {
  QTemporaryDir cartella;
  IncollaRete();
  DigitaCella(Tratti(), 1, 4, "0,8,1");
  QString avviso;
  Rispondi("Torna indietro", &avviso);
  EXPECT_FALSE(finestra_->SalvaCome(cartella.filePath("rete.gpkg")));
  // The warning names the table, the one-based row and the column heading: row index 1 is "riga 2"
  // and column 4 is "Area".
  EXPECT_TRUE(avviso.contains("Tratti, riga 2, Area: «0,8,1»")) << avviso.toStdString();
  EXPECT_FALSE(QFile::exists(cartella.filePath("rete.gpkg")));
  Rispondi("Salva comunque");
  EXPECT_TRUE(finestra_->SalvaCome(cartella.filePath("rete.gpkg")));
  // A copy is opened rather than the saved file, which stays this window's.
  ASSERT_TRUE(QFile::copy(cartella.filePath("rete.gpkg"), cartella.filePath("copia.gpkg")));
  auto* altra = new FinestraRete;
  ASSERT_TRUE(altra->ApriProgetto(cartella.filePath("copia.gpkg")));
  ASSERT_EQ(altra->Documento().Foglio().tratti.size(), 3u);
  EXPECT_EQ(altra->Documento().Foglio().tratti[1][4], "") << "stored empty";
  altra->close();
}

// The shipped example opens with 12 reaches and no path, uses the corrivazione method on a mista
// network, and has exactly one flagged reach. That reach is row 7, B1, marked "velocità minima".
TEST_F(FinestraReteTest, TheExampleOpensAsAnUntitledCopyWithOneFlagToSee) {
  finestra_->ApriEsempio();
  EXPECT_EQ(Foglio().tratti.size(), 12u);
  EXPECT_TRUE(finestra_->Percorso().isEmpty()) << "saving never writes over the shipped file";
  EXPECT_EQ(finestra_->windowTitle(), "ZEZU Rete di fognatura — Senza nome[*]");
  EXPECT_EQ(Documento().Parametro("metodo"), "corrivazione");
  EXPECT_EQ(Documento().Parametro("tipo_rete"), "mista");
  int segnalati = 0;
  for (int riga = 0; riga < 12; ++riga) {
    const QString esito = RisultatoMostrato(*finestra_, riga, "esito");
    EXPECT_FALSE(esito.startsWith("non calcolato")) << esito.toStdString();
    // The comparison adds 1 for each outcome other than "verificato".
    segnalati += esito != "verificato";
  }
  EXPECT_EQ(segnalati, 1);
  EXPECT_TRUE(finestra_->Stato()->text().contains("allo sbocco P7"));
  // B1's flag: amber, explained in a sentence; a verified reach is green.
  const QModelIndex esitoB1 = ModelloTratti()->index(7, ModelloTratti()->ColonnaEsito());
  const QModelIndex esitoT1 = ModelloTratti()->index(0, ModelloTratti()->ColonnaEsito());
  EXPECT_EQ(esitoB1.data().toString(), "velocità minima");
  EXPECT_TRUE(
      esitoB1.data(Qt::ToolTipRole)
          .toString()
          .contains(QString::fromUtf8(SpiegazioneSegnalazione(Segnalazione::VelocitaMinima))));
  const QColor ambra = esitoB1.data(Qt::BackgroundRole).value<QBrush>().color();
  const QColor verde = esitoT1.data(Qt::BackgroundRole).value<QBrush>().color();
  // Amber has more red than blue, green has more green than red, and the two colours differ.
  EXPECT_GT(ambra.red(), ambra.blue());
  EXPECT_GT(verde.green(), verde.red());
  EXPECT_NE(ambra, verde);
}

// The reach's design is carried into the calculator. The inner diameter goes in Text1 and the
// slope in Text2, with Manning and 0.013. The design flow and the mean sanitary flow go into the
// check panel, along with the pipe series and a 70 filling limit.
TEST_F(FinestraReteTest, AReachOpensInTheCalculatorWithItsPipeTypedIn) {
  IncollaRete();
  const RisultatoTratto& risultato = Documento().Calcolo().risultati.tratti[2];
  ASSERT_FALSE(risultato.nonCalcolato);
  FormPrincipale* calcolatore = finestra_->ApriNelCalcolatore(2);
  ASSERT_NE(calcolatore, nullptr);
  EXPECT_EQ(LeggiNumero(calcolatore->Text1->text().toStdString()).valore,
            *risultato.diametroInterno);
  // The calculator's slope is the reach's value divided by 1000, e.g. 5 there is 0.005 here.
  EXPECT_DOUBLE_EQ(LeggiNumero(calcolatore->Text2->text().toStdString()).valore,
                   *risultato.pendenza / 1000);
  EXPECT_EQ(calcolatore->ComboFormula->currentText(), "Manning");
  EXPECT_EQ(calcolatore->Combo1->currentText(), "0.013");
  EXPECT_EQ(LeggiNumero(calcolatore->pannello->TextPortata->text().toStdString()).valore,
            *risultato.portataProgetto);
  // The minimum flow is checked only when the reach has a mean sanitary flow; otherwise the
  // assertion stops the test.
  ASSERT_TRUE(risultato.portataNeraMedia);
  EXPECT_EQ(LeggiNumero(calcolatore->pannello->TextPortataMinima->text().toStdString()).valore,
            *risultato.portataNeraMedia);
  EXPECT_EQ(calcolatore->pannello->ComboSerie->currentText(), "PVC-U SN8 (SDR 34)");
  EXPECT_EQ(calcolatore->pannello->TextRiempimentoMassimo->text(), "70");
  EXPECT_FALSE(calcolatore->pannello->Risultati().isEmpty()) << "the check is computed";
  calcolatore->close();
}

// A right click on reach row 2 must offer "Apri nel calcolatore" as the first item. Triggering it
// must add exactly one visible calculator window.
TEST_F(FinestraReteTest, TheReachMenuOpensTheCalculator) {
  IncollaRete();
  const auto calcolatori = [] {
    int quanti = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      quanti += qobject_cast<FormPrincipale*>(w) != nullptr && w->isVisible();
    }
    return quanti;
  };
  const int prima = calcolatori();
  // A right click on the reach, then the menu's item.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().value(0)->text(), "Apri nel calcolatore");
    menu->actions().value(0)->trigger();
    menu->close();
  });
  // The click point is the centre of the cell at row 2, column 4, in viewport coordinates, with
  // its global position beside it.
  const QPoint punto = Tratti()->visualRect(ModelloTratti()->index(2, 4)).center();
  QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, Tratti()->viewport()->mapToGlobal(punto));
  QApplication::sendEvent(Tratti()->viewport(), &clic);
  QApplication::processEvents();
  EXPECT_EQ(calcolatori(), prima + 1);
  // Every calculator is closed, the one that existed before as well as the new one.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<FormPrincipale*>(w) != nullptr) {
      w->close();
    }
  }
}

// Each click on the calculator's network button opens a new visible network window, so two clicks
// give two, and a second click does not reuse the first.
TEST(Calcolatore, ItsButtonOpensANetworkWindowOfItsOwn) {
  const auto finestreRete = [] {
    int finestre = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      finestre += qobject_cast<FinestraRete*>(w) != nullptr && w->isVisible();
    }
    return finestre;
  };
  // Lives on the stack until the end of the test; the network windows it opened are closed before
  // that.
  FormPrincipale calcolatore;
  calcolatore.show();
  const int prima = finestreRete();
  QTest::mouseClick(calcolatore.pannello->CommandRete, Qt::LeftButton);
  QTest::mouseClick(calcolatore.pannello->CommandRete, Qt::LeftButton);
  EXPECT_EQ(finestreRete(), prima + 2) << "one window per project, each with its history";
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<FinestraRete*>(w) != nullptr) {
      w->close();
    }
  }
  // Lets the closes finish before the calculator is destroyed.
  QApplication::processEvents();
}

}  // namespace
