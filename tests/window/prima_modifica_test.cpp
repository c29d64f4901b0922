// The first edits a user makes, through the real window and its keys: what
// was typed stays, what was not read as typed is marked, no row is deeper
// than the pipe, the chart stays clean, and the window grows. Runs in the
// English and, by its own test entry, the Italian locale.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../report/lettura_dotx.h"
#include "calc/testo_generale.h"
#include "calc/variabili_pubbliche.h"
#include "report/tabella_testo.h"
#include "videoscrittura_di_prova.h"
#include "window/avviso_lettura.h"
#include "window/casella_combinata.h"
#include "window/form_principale.h"
#include "window/grafico_portata.h"

namespace fs = std::filesystem;

namespace {

class PrimaModifica : public ::testing::Test {
 protected:
  void SetUp() override {
    AzzeraStato();
    form = std::make_unique<FormPrincipale>();
    form->show();
    QApplication::processEvents();
    const QLocale locale = QLocale::system();
    virgola = locale.decimalPoint() == ",";
    separatori = {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
  }

  static void Sostituisci(QWidget* casella, const QString& testo) {
    QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(casella, testo);
  }

  // A number as the grid writes it in this locale.
  QString Numero(const char* conPunto) const {
    return QString(conPunto).replace('.', virgola ? ',' : '.');
  }
  QString Cella(int riga, int colonna) const {
    return QString::fromStdString(form->Celle().Testo(riga, colonna));
  }
  int Righe() const { return form->Celle().Rows(); }

  std::unique_ptr<FormPrincipale> form;
  bool virgola = false;
  Separatori separatori;
};

TEST_F(PrimaModifica, ANewDiameterKeepsTheTypedIncrement) {
  const struct {
    const char* nome;
    const char* diametro;
    int righe;           // of the grid: the depth rows, headings, Max V and Max Q
    const char* ultima;  // depth of the last depth row, in cm
    bool limitato;       // the increment is lowered to the diameter
  } casi[] = {
      {"1000 over 200: ten rows in 10 cm steps", "1000", 14, "100.0", false},
      {"315 over 200: three rows", "315", 7, "30.0", false},
      {"50 below the increment: one row, the full section", "50", 5, "5.0", true},
      {"the diameter back at 1000 after 50", "1000", 14, "100.0", false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Sostituisci(form->Text1, c.diametro);
    EXPECT_EQ(form->Text3->text(), "100");
    ASSERT_EQ(Righe(), c.righe);
    EXPECT_EQ(Cella(c.righe - 3, 1), Numero(c.ultima));
    EXPECT_EQ(CasellaSegnalata(form->Text3), c.limitato);
    EXPECT_EQ(form->Text3->toolTip().contains(
                  QString("incremento limitato al diametro: %1 mm").arg(c.diametro)),
              c.limitato)
        << form->Text3->toolTip().toStdString();
  }
  EXPECT_FALSE(CasellaSegnalata(form->Text1));
}

TEST_F(PrimaModifica, ABoxWhoseTextIsNotReadWholeIsMarkedUntilItIs) {
  Sostituisci(form->Text1, "1.000,5");
  EXPECT_TRUE(CasellaSegnalata(form->Text1));
  EXPECT_TRUE(form->Text1->toolTip().contains("letto: 1\n"))
      << form->Text1->toolTip().toStdString();
  EXPECT_TRUE(form->Text1->toolTip().contains("valgono il punto e la virgola"));
  EXPECT_EQ(Stato().Diametro, 1);

  Sostituisci(form->Text1, "1000,5");
  EXPECT_FALSE(CasellaSegnalata(form->Text1)) << "the comma is a decimal separator";
  EXPECT_EQ(form->Text1->toolTip(), "");
  EXPECT_EQ(Stato().Diametro, 1000.5);
  EXPECT_GT(Righe(), 6) << "the table of what was read";

  Sostituisci(form->Text1, "1000.5");
  EXPECT_FALSE(CasellaSegnalata(form->Text1));
  EXPECT_EQ(Stato().Diametro, 1000.5);

  Sostituisci(form->Text2, "0.01x");
  EXPECT_TRUE(CasellaSegnalata(form->Text2));
  EXPECT_TRUE(form->Text2->toolTip().contains("letto: 0.01"));
  Sostituisci(form->Text2, "abc");
  EXPECT_TRUE(CasellaSegnalata(form->Text2));
  EXPECT_TRUE(form->Text2->toolTip().contains("letto: 0"));
  EXPECT_EQ(Righe(), 14);
  EXPECT_EQ(Cella(2, 1), "") << "a slope of 0 gives a blank table";
  EXPECT_FALSE(CasellaSegnalata(form->Text3));
}

// The headings of the report and of the text file show what was typed, in
// the locale's separators, where the masks would round it; a comma typed in
// every kind of box reads as the point.
TEST_F(PrimaModifica, TheHeadingsShowWhatWasTypedWithTheComma) {
  Sostituisci(form->Text1, "593,2");
  Sostituisci(form->Text2, "0,00035");
  Sostituisci(form->Text3, "50,5");
  Sostituisci(form->Combo1->lineEdit(), "0,125");
  for (QWidget* casella :
       {static_cast<QWidget*>(form->Text1), static_cast<QWidget*>(form->Text2),
        static_cast<QWidget*>(form->Text3), static_cast<QWidget*>(form->Combo1)}) {
    EXPECT_FALSE(CasellaSegnalata(casella));
  }
  EXPECT_EQ(Stato().Diametro, 593.2);
  EXPECT_EQ(Stato().Pendenza, 0.00035);
  EXPECT_EQ(Stato().IncrementoAltezza, 50.5);
  EXPECT_EQ(Stato().CoeffBazin, 0.125);
  const std::vector<ParagrafoLetto> paragrafi = CliccaDocumentoWord(*form).Paragrafi();
  ASSERT_GE(paragrafi.size(), 3u);
  EXPECT_EQ(QString::fromStdString(paragrafi[0].Testo()),
            QString::fromUtf8("TUBAZIONE CIRCOLARE Ø mm  ") + Numero("593.2"));
  EXPECT_EQ(QString::fromStdString(paragrafi[1].Testo()),
            "COEFF. DI SCABREZZA SECONDO BAZIN =  " + Numero("0.125"));
  EXPECT_EQ(QString::fromStdString(paragrafi[2].Testo()), "PENDENZA m/m  " + Numero("0.00035"));
  const QString file = QString::fromStdString(TabellaTesto(separatori));
  EXPECT_TRUE(file.contains(QString::fromUtf8("TUBAZIONE CIRCOLARE Ø MM ") + Numero("593.2")));
  EXPECT_TRUE(file.contains("PENDENZA m/m " + Numero("0.00035")));
  EXPECT_TRUE(file.contains("COEFF. DI SCABREZZA SECONDO BAZIN = " + Numero("0.1250")));
}

// The report's footer carries today's date in the locale's short format.
TEST_F(PrimaModifica, TheReportsFooterHasTheDateInTheLocalesShortFormat) {
  CliccaDocumentoWord(*form);
  ASSERT_FALSE(DocumentiScritti().empty());
  const PiePaginaLetto piede = LeggiPiePagina(DocumentiScritti().back());
  const QString oggi = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  EXPECT_EQ(QString::fromStdString(piede.testo), oggi + "\tPagina {PAGE} di {NUMPAGES}");
  if (virgola) {
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d$").match(oggi).hasMatch())
        << oggi.toStdString() << ": the Italian short date";
  }
  EXPECT_EQ(piede.carattere, "Courier new");
  EXPECT_LT(piede.punti, 10) << "smaller than the body";
}

// Tab to the coefficient, open its list with Alt+Down, close it with
// Escape, type a value: whatever the box then reads is what the tooltip
// says and what the table uses.
TEST_F(PrimaModifica, ATypedCoefficientThatIsNotReadWholeIsMarked) {
  form->activateWindow();
  form->Text2->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form->Combo1);
  QTest::keyClick(form->Combo1, Qt::Key_Down, Qt::AltModifier);
  QTest::keyClick(form->Combo1->view(), Qt::Key_Escape);
  QTest::keyClicks(form->Combo1->lineEdit(), "0.16");
  const QString testo = form->Combo1->Text();
  ASSERT_NE(testo, "0.16") << "the preset's text stays in the box";
  EXPECT_EQ(form->Combo1->ListIndex(), -1);
  EXPECT_TRUE(CasellaSegnalata(form->Combo1));
  const QString letto = QString::fromStdString(TestoGenerale(Stato().CoeffBazin));
  EXPECT_TRUE(testo.startsWith(letto)) << testo.toStdString();
  EXPECT_TRUE(form->Combo1->toolTip().contains("letto: " + letto))
      << form->Combo1->toolTip().toStdString();

  Sostituisci(form->Combo1->lineEdit(), "0.16");
  EXPECT_FALSE(CasellaSegnalata(form->Combo1));
  EXPECT_EQ(Stato().CoeffBazin, 0.16);
}

TEST_F(PrimaModifica, ADepthNeverExceedsThePipe) {
  const struct {
    const char* diametro;
    const char* incremento;
    int passi;
    const char* ultima;
  } casi[] = {
      {"296.6", "10", 30, "29.7"},
      {"296.6", "80", 4, "29.7"},
      {"100", "6", 17, "10.0"},
      {"100", "3", 33, "9.9"},  // stays below the diameter: as it was
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.diametro) + " / " + c.incremento);
    Sostituisci(form->Text1, c.diametro);
    Sostituisci(form->Text3, c.incremento);
    ASSERT_EQ(Stato().NumeroPassi, c.passi);
    EXPECT_EQ(Cella(c.passi + 1, 1), Numero(c.ultima));
    const std::string testo = TabellaTesto(separatori);
    EXPECT_NE(testo.find((" " + Numero(c.ultima) + " ").toStdString()), std::string::npos) << testo;
    const std::vector<TabellaLetta> tabelle = CliccaDocumentoWord(*form).Tabelle();
    ASSERT_EQ(tabelle.size(), 3u);
    const TabellaLetta& profondita = tabelle[0];
    EXPECT_EQ(profondita.Testo(c.passi + 2, 1), Numero(c.ultima).toStdString());
  }
  // The row at the diameter holds the full section: the table of one step.
  Sostituisci(form->Text1, "296.6");
  Sostituisci(form->Text3, "10");
  const QString area = Cella(31, 2);
  const QString portata = Cella(31, 6);
  Sostituisci(form->Text3, "296.6");
  EXPECT_EQ(Cella(2, 2), area);
  EXPECT_EQ(Cella(2, 6), portata);
}

TEST_F(PrimaModifica, ReturnPressesTheFocusedButton) {
  for (QPushButton* pulsante : {form->Command4, form->Command3, form->Command2}) {
    SCOPED_TRACE(pulsante->text().toStdString());
    QSignalSpy premuto(pulsante, &QPushButton::clicked);
    // "Scrivi su file" opens the save dialog: the user closes it.
    bool dialogoSalva = false;
    QTimer::singleShot(0, [&dialogoSalva] {
      if (QWidget* dialogo = QApplication::activeModalWidget()) {
        dialogoSalva = qobject_cast<QFileDialog*>(dialogo) != nullptr;
        dialogo->close();
      }
    });
    pulsante->setFocus();
    QTest::keyClick(pulsante, Qt::Key_Return);
    EXPECT_EQ(premuto.count(), 1);
    EXPECT_EQ(dialogoSalva, pulsante == form->Command4);
  }
  EXPECT_FALSE(form->isVisible()) << "Esci closed the window";
}

// The grid's body rows in view, whole.
int RigheVisibili(QTableView* vista) {
  int righe = 0;
  for (int riga = 0; riga < vista->model()->rowCount(); ++riga) {
    righe += vista->viewport()->rect().contains(vista->visualRect(vista->model()->index(riga, 0)));
  }
  return righe;
}

TEST_F(PrimaModifica, AMaximisedWindowShowsMoreRowsWithItsControlsInPlace) {
  Sostituisci(form->Text3, "2");
  const QSize progetto = form->size();
  std::vector<std::pair<QWidget*, QRect>> fermi;
  for (QWidget* controllo : std::initializer_list<QWidget*>{
           form->Label1, form->Text1, form->Label2, form->Text2, form->Label3, form->Combo1,
           form->Label4, form->Text3, form->Label5, form->Text5}) {
    fermi.emplace_back(controllo, controllo->geometry());
  }
  const int righePrima = RigheVisibili(form->griglia1);
  const QRect graficoPrima = form->grafico->geometry();
  const int sottoLaGriglia = form->Command3->y() - form->griglia1->geometry().bottom();

  // Qt's offscreen screen is smaller than the window: there a larger size
  // stands for the maximised one.
  if (form->screen()->availableSize().width() > progetto.width()) {
    form->showMaximized();
  } else {
    form->resize(progetto + QSize(400, 300));
  }
  QApplication::processEvents();
  ASSERT_GT(form->height(), progetto.height());
  EXPECT_GT(RigheVisibili(form->griglia1), righePrima);
  EXPECT_GT(form->grafico->height(), graficoPrima.height());
  EXPECT_EQ(form->grafico->geometry().right() - graficoPrima.right(),
            form->width() - progetto.width());
  for (const auto& [controllo, posto] : fermi) {
    EXPECT_EQ(controllo->geometry(), posto) << controllo->metaObject()->className();
  }
  EXPECT_EQ(form->Command3->y() - form->griglia1->geometry().bottom(), sottoLaGriglia);
  EXPECT_LE(form->Command3->geometry().bottom(), form->height());
}

// The texts the chart shows on its axes.
std::vector<QString> NumeriAssi(const GraficoPortata* grafico) {
  std::vector<QString> numeri;
  for (QGraphicsItem* elemento : grafico->scene()->items()) {
    if (auto* testo = dynamic_cast<QGraphicsTextItem*>(elemento); testo && testo->isVisible()) {
      if (testo->toPlainText().contains(QRegularExpression("^[0-9.,]+$"))) {
        numeri.push_back(testo->toPlainText());
      }
    }
  }
  return numeri;
}

TEST_F(PrimaModifica, TheChartsLabelsNeverOverlapNorLeaveThePlot) {
  const GraficoPortata* grafico = form->grafico;
  const struct {
    const char* diametro;
    const char* incremento;
    QSize aggiunta;
  } casi[] = {
      {"200", "100", {}},     {"1000", "50", {}}, {"1000", "100", {}},
      {"296.6", "10", {}},    {"100", "1", {}},   {"1000", "50", QSize(500, 300)},
      {"100", "1", {60, 20}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.diametro) + " / " + c.incremento);
    form->resize(form->minimumSize() + c.aggiunta);
    Sostituisci(form->Text1, c.diametro);
    Sostituisci(form->Text3, c.incremento);
    QApplication::processEvents();
    const QRectF area = grafico->chart()->plotArea();
    const QRectF v = grafico->EtichettaVelocitaMassima()->sceneBoundingRect();
    const QRectF q = grafico->EtichettaPortataMassima()->sceneBoundingRect();
    EXPECT_TRUE(grafico->EtichettaVelocitaMassima()->isVisible());
    EXPECT_TRUE(grafico->EtichettaPortataMassima()->isVisible());
    EXPECT_FALSE(v.intersects(q)) << "Max V and Max Q overlap";
    EXPECT_TRUE(area.contains(v)) << "Max V is cut";
    EXPECT_TRUE(area.contains(q)) << "Max Q is cut";
    EXPECT_FALSE(grafico->Suggerimento()->isVisible());
  }
}

TEST_F(PrimaModifica, ABlankTableLeavesEmptyAxesAndAHint) {
  const GraficoPortata* grafico = form->grafico;
  Sostituisci(form->Text1, "1e300");
  QApplication::processEvents();
  EXPECT_EQ(Cella(2, 1), "");
  EXPECT_TRUE(grafico->Suggerimento()->isVisible());
  EXPECT_TRUE(grafico->chart()->plotArea().contains(grafico->Suggerimento()->sceneBoundingRect()));
  EXPECT_FALSE(grafico->EtichettaVelocitaMassima()->isVisible());
  EXPECT_FALSE(grafico->EtichettaPortataMassima()->isVisible());
  EXPECT_EQ(grafico->SerieVelocita()->count(), 0);
  EXPECT_EQ(grafico->PuntoPortataMassima()->count(), 0);
}

TEST_F(PrimaModifica, AxisNumbersUseTheLocalesDecimalSeparator) {
  // A discharge axis up to 7.5 l/s: its numbers have decimals.
  Sostituisci(form->Text1, "100");
  Sostituisci(form->Text3, "10");
  Sostituisci(form->Text2, "0.001");
  QApplication::processEvents();
  const std::vector<QString> numeri = NumeriAssi(form->grafico);
  ASSERT_FALSE(numeri.empty());
  bool conDecimali = false;
  for (const QString& numero : numeri) {
    EXPECT_FALSE(numero.contains(virgola ? '.' : ',')) << numero.toStdString();
    conDecimali = conDecimali || numero.contains(virgola ? ',' : '.');
  }
  EXPECT_TRUE(conDecimali);
}

TEST_F(PrimaModifica, TheCoefficientBoxShowsItsValueAndItsPresetsWhole) {
  CasellaCombinata* combo = form->Combo1;
  form->activateWindow();
  form->Text2->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), combo);
  EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0) << "after Tab the start is in sight";
  EXPECT_EQ(combo->lineEdit()->selectedText(), combo->Text()) << "and all is selected";

  combo->showPopup();
  QAbstractItemView* lista = combo->view();
  for (int i = 0; i < combo->count(); ++i) {
    const QModelIndex voce = lista->model()->index(i, 0);
    EXPECT_GE(lista->viewport()->width(), lista->sizeHintForIndex(voce).width())
        << combo->itemText(i).toStdString();
  }
  const QRect ultima = lista->visualRect(lista->model()->index(2, 0));
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, ultima.center());
  EXPECT_EQ(combo->ListIndex(), 2);
  EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0) << "after a pick the start is in sight";
}

}  // namespace
