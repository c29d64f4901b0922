// The profile's area of the network window, driven as a user does: it shows
// the main path, follows edits, starts from a reach on request, picks a
// reach on a click, zooms with Ctrl and the wheel, and exports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>

#include "guida_finestra.h"
#include "network_report/profilo.h"
#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/tabella_rete.h"
#include "network_window/vista_profilo.h"

namespace {

constexpr int kColonnaLunghezza = 3;

class ProfiloFinestra : public testing::Test {
 protected:
  void SetUp() override {
    finestra_.show();
    finestra_.ApriEsempio();
    ASSERT_FALSE(Vista().ProfiloMostrato().tratti.empty());
  }
  VistaProfilo& Vista() { return *finestra_.VistaDelProfilo(); }
  std::vector<std::size_t> Indici() {
    std::vector<std::size_t> indici;
    for (const TrattoProfilo& t : Vista().ProfiloMostrato().tratti) {
      indici.push_back(t.indice);
    }
    return indici;
  }
  // The middle of reach t of the profile, in the drawing, on screen.
  QPoint Centro(std::size_t t) {
    const Foglio& foglio = Vista().FoglioMostrato();
    const TrattoProfilo& tratto = Vista().ProfiloMostrato().tratti[t];
    const double pixel = Vista().PixelPerMm();
    return QPointF(foglio.X((tratto.inizio + tratto.fine) / 2) * pixel,
                   (foglio.yBaseDisegno - 20) * pixel)
        .toPoint();
  }
  FinestraRete finestra_;
};

TEST_F(ProfiloFinestra, TheMainPathFollowsEveryEdit) {
  const Rete rete = ReteDi(finestra_.Documento().Foglio());
  EXPECT_EQ(Indici(), PercorsoPrincipale(rete, finestra_.Documento().Calcolo().risultati));
  EXPECT_EQ(finestra_.PartenzaProfilo()->currentText(), "Percorso principale");
  const std::size_t primo = Indici().front();
  const double prima = Vista().ProfiloMostrato().tratti.front().Lunghezza();
  DigitaCella(finestra_.TabellaTratti(), static_cast<int>(primo), kColonnaLunghezza,
              QString::number(prima + 500));
  EXPECT_EQ(Indici().front(), primo) << "a longer head reach keeps its path the longest";
  EXPECT_DOUBLE_EQ(Vista().ProfiloMostrato().tratti.front().Lunghezza(), prima + 500);
}

TEST_F(ProfiloFinestra, ShowProfileFromAReachAndAClickSelectsAReach) {
  const std::size_t ultimo = Indici().back();
  finestra_.MostraProfilo(static_cast<int>(ultimo));
  EXPECT_EQ(Indici(), std::vector<std::size_t>{ultimo});
  finestra_.MostraProfilo(-1);  // no such row: nothing changes
  EXPECT_EQ(Indici(), std::vector<std::size_t>{ultimo});
  finestra_.PartenzaProfilo()->setCurrentIndex(0);
  emit finestra_.PartenzaProfilo()->activated(0);
  ASSERT_GE(Indici().size(), 2u);
  QTest::mouseClick(&Vista(), Qt::LeftButton, {}, Centro(1));
  EXPECT_EQ(finestra_.TabellaTratti()->currentIndex().row(), static_cast<int>(Indici()[1]));
}

TEST_F(ProfiloFinestra, CtrlAndTheWheelZoom) {
  const double zoom = Vista().Zoom();
  const int larghezza = Vista().width();
  QWheelEvent rotella(QPointF(10, 10), Vista().mapToGlobal(QPointF(10, 10)), {}, {0, 120},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&Vista(), &rotella);
  EXPECT_DOUBLE_EQ(Vista().Zoom(), zoom * 1.25);
  EXPECT_GT(Vista().width(), larghezza);
}

TEST_F(ProfiloFinestra, ExportsThePathOnShowOrSaysWhy) {
  QTemporaryDir cartella;
  const QString pdf = cartella.filePath("profilo.pdf");
  EXPECT_TRUE(finestra_.EsportaProfiloIn(pdf));
  EXPECT_TRUE(std::filesystem::exists(pdf.toStdString()));
  QString messaggio;
  Rispondi("OK", &messaggio);
  EXPECT_FALSE(finestra_.EsportaProfiloIn(cartella.filePath("manca/profilo.dxf")));
  EXPECT_TRUE(messaggio.contains("Impossibile scrivere il profilo")) << messaggio.toStdString();
}

}  // namespace

namespace {

// "Relazione Word" writes the network's report as a template in the run's
// folder and hands it to the word processor: here a stand-in that does
// nothing, found in a search path of the test's own.
TEST_F(ProfiloFinestra, TheReportGoesToTheWordProcessorAsATemplate) {
  QTemporaryDir programmi, temporanea;
  ASSERT_TRUE(QFile::link("/bin/true", programmi.filePath("soffice")));
  EXPECT_EQ(
      finestra_.RelazioneWord(programmi.path().toStdString(), temporanea.path().toStdString()), "");
  std::vector<std::filesystem::path> scritti;
  for (const auto& voce :
       std::filesystem::recursive_directory_iterator(temporanea.path().toStdString())) {
    if (voce.path().extension() == ".dotx") {
      scritti.push_back(voce.path());
    }
  }
  ASSERT_EQ(scritti.size(), 1u);
  EXPECT_EQ(scritti[0].filename(), "Relazione rete 1.dotx");
  EXPECT_NE(finestra_.RelazioneWord("", temporanea.path().toStdString()), "")
      << "no word processor: a message";
}

}  // namespace

namespace {

// Printed to a PDF printer, as Qt's print dialog would hand it over: one
// page of the sheet's size with the profile's texts.
TEST_F(ProfiloFinestra, PrintsTheSheetAtItsSize) {
  QTemporaryDir cartella;
  QPrinter stampante(QPrinter::HighResolution);
  stampante.setOutputFormat(QPrinter::PdfFormat);
  stampante.setOutputFileName(cartella.filePath("stampa.pdf"));
  ASSERT_TRUE(finestra_.StampaProfilo(stampante));
  const QSizeF pagina = stampante.pageLayout().fullRect(QPageLayout::Millimeter).size();
  EXPECT_NEAR(pagina.width(), Vista().FoglioMostrato().larghezza, 0.5);
  EXPECT_NEAR(pagina.height(), 297, 0.5);
  QProcess pdftotext;
  pdftotext.start("pdftotext", {cartella.filePath("stampa.pdf"), "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(60000));
  const QString testo = QString::fromUtf8(pdftotext.readAllStandardOutput());
  EXPECT_TRUE(testo.contains("PROFILO LONGITUDINALE")) << testo.left(300).toStdString();
  EXPECT_TRUE(testo.contains("Quote fondo tubo"));
}

}  // namespace

namespace {

// The scales are the user's: the sheet, its export and its print follow.
TEST_F(ProfiloFinestra, TheScalesAreEditable) {
  EXPECT_EQ(finestra_.ScalaOrizzontale()->value(), 1000);
  EXPECT_EQ(finestra_.ScalaVerticale()->value(), 100);
  const double larghezza = Vista().FoglioMostrato().X(Vista().ProfiloMostrato().Lunghezza());
  finestra_.ScalaOrizzontale()->setValue(500);
  finestra_.ScalaVerticale()->setValue(50);
  EXPECT_EQ(Vista().FoglioMostrato().scale.orizzontale, 500);
  EXPECT_EQ(Vista().FoglioMostrato().scale.verticale, 50);
  const Foglio& foglio = Vista().FoglioMostrato();
  EXPECT_NEAR(foglio.X(Vista().ProfiloMostrato().Lunghezza()) - foglio.X(0),
              2 * (larghezza - foglio.xOrigine), 1e-9);
  QTemporaryDir cartella;
  ASSERT_TRUE(finestra_.EsportaProfiloIn(cartella.filePath("profilo.pdf")));
  QProcess pdftotext;
  pdftotext.start("pdftotext", {cartella.filePath("profilo.pdf"), "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(60000));
  EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput())
                  .contains("Scala orizzontale 1:500, verticale 1:50"));
}

}  // namespace
