// The parameters' form, and the CSV files in and out of the network window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "calc/valore_numerico.h"
#include "guida_finestra.h"
#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/form_parametri.h"
#include "network_window/modello_foglio.h"
#include "network_window/tabella_rete.h"

namespace {

// Each test gets a fresh window, already shown, and a temporary folder for the CSV files it
// writes.
class ParametriFile : public ::testing::Test {
 protected:
  void SetUp() override {
    finestra_ = new FinestraRete;
    finestra_->show();
  }
  void TearDown() override {
    // The undo stack is marked clean before closing, so the test's edits are not left as unsaved
    // work when the window closes.
    finestra_->Documento().Pila()->setClean();
    finestra_->close();
    // Runs the events that the close posted before the next test starts.
    QApplication::processEvents();
  }
  QWidget* Campo(const char* chiave) { return finestra_->Parametri()->Campo(chiave); }
  QComboBox* Lista(const char* chiave) { return qobject_cast<QComboBox*>(Campo(chiave)); }
  // Picks the item from the list's popup, as a click there does.
  void Scegli(const char* chiave, const QString& voce) {
    QComboBox* lista = Lista(chiave);
    const int posizione = lista->findText(voce);
    ASSERT_GE(posizione, 0) << voce.toStdString();
    lista->setCurrentIndex(posizione);
    // Qt emits activated only on user interaction, so it is emitted here by hand after the index
    // changes, as a pick in the popup would.
    emit lista->activated(posizione);
  }
  QString Scrivi(const QString& nome, const QByteArray& contenuto) {
    QFile file(cartella_.filePath(nome));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contenuto);
    // The full path goes to the import; the QFile closes and flushes the data when it leaves
    // scope.
    return file.fileName();
  }

  FinestraRete* finestra_;
  QTemporaryDir cartella_;
};

TEST_F(ParametriFile, TheFormShowsTheCoreDefaults) {
  EXPECT_EQ(Lista("metodo")->currentText(), "corrivazione");
  EXPECT_EQ(Lista("tipo_rete")->currentText(), "mista");
  EXPECT_EQ(Lista("formula")->currentText(), "Manning");
  EXPECT_EQ(Lista("serie")->currentText(), "PVC-U SN8 (SDR 34)");
  // Compared through QLocale, so the check holds whether the decimal separator is a point or a
  // comma.
  EXPECT_EQ(qobject_cast<QLineEdit*>(Campo("coefficiente"))->text(), QLocale().toString(0.013));
  EXPECT_EQ(qobject_cast<QLineEdit*>(Campo("riempimento_max_perc"))->text(), "70");
  EXPECT_EQ(qobject_cast<QLineEdit*>(Campo("a"))->text(), "") << "no default for the rain";
  EXPECT_EQ(qobject_cast<QLineEdit*>(Campo("epsg"))->text(), "");
  EXPECT_FALSE(Campo("w0_m3_ha")->isEnabled()) << "corrivazione";
}

TEST_F(ParametriFile, ALawBringsItsCoefficientAndUndoesWithIt) {
  Scegli("formula", "Gauckler-Strickler");
  EXPECT_EQ(finestra_->Documento().Parametro("formula"), "Gauckler-Strickler");
  auto* coefficiente = qobject_cast<QLineEdit*>(Campo("coefficiente"));
  const double atteso = 75;  // the preset the calculator opens the law on
  EXPECT_EQ(LeggiNumero(coefficiente->text().toStdString()).valore, atteso);
  // Both changes are one undo step, so a single undo brings back Manning and 0.013 together.
  EXPECT_EQ(finestra_->Documento().Pila()->count(), 1) << "the law and its coefficient, one step";
  finestra_->Documento().Pila()->undo();
  EXPECT_EQ(Lista("formula")->currentText(), "Manning");
  EXPECT_EQ(coefficiente->text(), QLocale().toString(0.013));
}

// One case: pioggia says whether the four rain fields are enabled, invaso whether w0_m3_ha is.
struct CasoAbilitati {
  const char* tipo;
  const char* metodo;
  bool pioggia;
  bool invaso;
};

class Abilitati : public ParametriFile, public ::testing::WithParamInterface<CasoAbilitati> {};

TEST_P(Abilitati, RainBoxesAreOffForFoulAndStorageForCorrivazione) {
  Scegli("metodo", GetParam().metodo);
  // The method is picked first, then the network type, each through Scegli, so the form sees a
  // user's pick.
  Scegli("tipo_rete", GetParam().tipo);
  for (const char* chiave : {"a", "n", "n_breve", "tempo_accesso_min"}) {
    EXPECT_EQ(Campo(chiave)->isEnabled(), GetParam().pioggia) << chiave;
  }
  EXPECT_EQ(Campo("w0_m3_ha")->isEnabled(), GetParam().invaso);
}

// Foul water under invaso turns off the rain and the storage fields alike; of these cases, only
// bianche with invaso turns the storage field on.
INSTANTIATE_TEST_SUITE_P(Casi, Abilitati,
                         ::testing::Values(CasoAbilitati{"mista", "corrivazione", true, false},
                                           CasoAbilitati{"bianche", "invaso", true, true},
                                           CasoAbilitati{"nere", "invaso", false, false}),
                         [](const auto& info) {
                           // Names the instances, for example "mista_corrivazione".
                           return std::string(info.param.tipo) + "_" + info.param.metodo;
                         });

TEST_F(ParametriFile, AParameterThatDoesNotReadIsMarkedAndStopsEveryReach) {
  // Loads the three-reach network, so each reach has an outcome to check.
  finestra_->Documento().Sostituisci(FoglioDiProva());
  auto* velocita = qobject_cast<QLineEdit*>(Campo("velocita_max_m_s"));
  // Tasto with End makes the window active and gives the field focus before the typing.
  Tasto(velocita, Qt::Key_End);
  velocita->selectAll();
  // With two commas, "4,0,1" does not read as a number.
  QTest::keyClicks(velocita, "4,0,1");
  QTest::keyClick(velocita, Qt::Key_Return);
  EXPECT_TRUE(velocita->toolTip().contains("Serve un numero"));
  // Rows 0 to 2 are T1, T2 and T3.
  for (int riga = 0; riga < 3; ++riga) {
    EXPECT_TRUE(RisultatoMostrato(*finestra_, riga, "esito").startsWith("non calcolato"));
  }
  velocita->selectAll();
  QTest::keyClicks(velocita, "4,5");  // a comma reads as in a cell
  QTest::keyClick(velocita, Qt::Key_Return);
  EXPECT_TRUE(velocita->toolTip().isEmpty());
  // Row 2 is T3, calculated again once the value reads.
  EXPECT_FALSE(RisultatoMostrato(*finestra_, 2, "esito").startsWith("non calcolato"));
}

TEST_F(ParametriFile, AnEpsgCodeThatIsNoWholeNumberIsMarked) {
  auto* epsg = qobject_cast<QLineEdit*>(Campo("epsg"));
  // Each case pairs the text typed with whether the field ends up marked. The sheet keeps the text
  // as typed, even when it is marked.
  for (const auto& [testo, segnato] : {std::pair{"32632", false}, std::pair{"EPSG:32632", true},
                                       std::pair{"3003,5", true}, std::pair{"", false}}) {
    Tasto(epsg, Qt::Key_End);
    epsg->selectAll();
    // Delete empties the field first, because keyClicks with an empty string types nothing.
    QTest::keyClick(epsg, Qt::Key_Delete);
    QTest::keyClicks(epsg, testo);
    QTest::keyClick(epsg, Qt::Key_Return);
    EXPECT_EQ(epsg->toolTip().contains("EPSG"), segnato) << testo;
    EXPECT_EQ(finestra_->Documento().Foglio().epsg, testo);
  }
}

// nome names the instance; pozzetti and tratti are the bytes written as the two files.
struct CasoCsv {
  const char* nome;
  QByteArray pozzetti;
  QByteArray tratti;
};

class ImportaCsv : public ParametriFile, public ::testing::WithParamInterface<CasoCsv> {};

// Every form a spreadsheet writes gives the same network.
TEST_P(ImportaCsv, ManholesAndReachesFromASpreadsheet) {
  // The fixed names a.csv and b.csv give the import nothing to go by but the files' contents;
  // InOrdineInverso passes the reaches' file first.
  ASSERT_TRUE(finestra_->ImportaCsv(Scrivi("a.csv", GetParam().pozzetti),
                                    Scrivi("b.csv", GetParam().tratti)));
  const FoglioRete& foglio = finestra_->Documento().Foglio();
  ASSERT_EQ(foglio.pozzetti.size(), 2u);
  ASSERT_EQ(foglio.tratti.size(), 1u);
  // A quoted name keeps its semicolon, since a separator inside quotes does not split the cell.
  EXPECT_EQ(foglio.pozzetti[1][0], "P 2; nord");
  // "100,25" and "100.25" both read as 100.25, whichever form the case wrote.
  EXPECT_EQ(LeggiNumero(foglio.pozzetti[1][3]).valore, 100.25);
  // x lands in column 1 even where the file lists it third, after quota_terreno.
  EXPECT_EQ(foglio.pozzetti[1][1], "80") << "x";
  // Columns the file lacks come out empty and the extra "altro" column is dropped, so the row
  // keeps its ten cells.
  EXPECT_EQ(foglio.tratti[0],
            (RigaFoglio{"T1", "P1", "P 2; nord", "", "1.5", "0.6", "", "", "", ""}));
  EXPECT_TRUE(finestra_->Documento().Calcolo().celleErrate.empty());
  // An imported sheet has no file of its own yet.
  EXPECT_TRUE(finestra_->Percorso().isEmpty());
  EXPECT_TRUE(finestra_->isWindowModified()) << "an import is work to save";
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ImportaCsv,
    ::testing::Values(
        CasoCsv{"PuntoEVirgola", "nome;x;y;quota_terreno\nP1;0;0;101\n\"P 2; nord\";80;0;100,25\n",
                "nome;pozzetto_monte;pozzetto_valle;area;coeff_afflusso\n"
                "T1;P1;\"P 2; nord\";1.5;0.6\n"},
        CasoCsv{
            "VirgolaConMarcaECrLf",
            "\xEF\xBB\xBFnome,quota_terreno,x,y\r\nP1,101,0,0\r\n\"P 2; nord\",\"100,25\",80,0\r\n",
            "\xEF\xBB\xBF"
            "pozzetto_valle,nome,pozzetto_monte,area,coeff_afflusso,altro\r\n"
            "\"P 2; nord\",T1,P1,1.5,0.6,x\r\n"},
        // The reaches' file first: told apart by its header.
        CasoCsv{
            "InOrdineInverso",
            "nome;pozzetto_monte;pozzetto_valle;area;coeff_afflusso\nT1;P1;\"P 2; nord\";1.5;0.6\n",
            "nome;x;y;quota_terreno\nP1;0;0;101\n\"P 2; nord\";80;0;100.25\n"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ParametriFile, AnImportWithoutTheReachesColumnsChangesNothing) {
  finestra_->Documento().Sostituisci(FoglioDiProva());
  const FoglioRete prima = finestra_->Documento().Foglio();
  QString messaggio;
  // Armed before the import, whose message box blocks until it is answered.
  Rispondi("OK", &messaggio);
  EXPECT_FALSE(finestra_->ImportaCsv(Scrivi("a.csv", "nome;x\nP1;0\n"),
                                     Scrivi("b.csv", "nome;monte;valle\nT1;P1;P2\n")));
  EXPECT_TRUE(messaggio.contains("pozzetto_monte")) << messaggio.toStdString();
  // The whole sheet is compared with the copy taken before.
  EXPECT_EQ(finestra_->Documento().Foglio(), prima);
}

TEST_F(ParametriFile, TheResultsGoToACsvAsTheCalculatorWritesIt) {
  finestra_->Documento().Sostituisci(FoglioDiProva());
  const QString percorso = cartella_.filePath("risultati.csv");
  ASSERT_TRUE(finestra_->EsportaRisultati(percorso));
  QFile file(percorso);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray contenuto = file.readAll();
  EXPECT_TRUE(contenuto.startsWith("\xEF\xBB\xBF")) << "the byte-order mark";
  // The separator follows the locale: ';' where the decimal point is a comma, and ',' otherwise.
  const QChar separatore = QLocale().decimalPoint() == "," ? ';' : ',';
  // mid(3) skips the three bytes checked just above.
  const QStringList linee = QString::fromUtf8(contenuto.mid(3)).split('\n', Qt::SkipEmptyParts);
  // A header, then one line for each of the three reaches.
  ASSERT_EQ(linee.size(), 4);
  EXPECT_TRUE(linee[0].startsWith(QString("tratto%1monte%1valle%1lunghezza_m").arg(separatore)))
      << linee[0].toStdString();
  // T3 is the third reach, from P2 to P4.
  EXPECT_TRUE(linee[3].startsWith(QString("T3%1P2%1P4%1").arg(separatore)));
  // Numbers in full with the locale's separator: T1 is 80 m long.
  EXPECT_TRUE(linee[1].startsWith(QStringList{"T1", "P1", "P2", "80", ""}.join(separatore)))
      << linee[1].toStdString();
}

}  // namespace
