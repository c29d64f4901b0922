#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calc/maschere.h"
#include "calc/tabella.h"
#include "calc/valore_numerico.h"
#include "calc/variabili_pubbliche.h"
#include "grid/tabella_griglia.h"
#include "window/casella_combinata.h"
#include "window/form_principale.h"
#include "window/grafico_portata.h"
#include "window/pannello_verifica.h"

// Readable failure messages for the boxes' texts.
void PrintTo(const QString& testo, std::ostream* uscita) {
  *uscita << '"' << testo.toStdString() << '"';
}

namespace {

const char* const kPreset0 = "0.18: Tubaz. Ø >400 mm, acqua limpida";
const char* const kPreset1 = "0.23: Tubaz. Ø <400 mm, acqua non limpida";
const char* const kPreset2 = "0.36: acqua torbida, tubazioni incrostate, depositi";

class Finestra : public ::testing::Test {
 public:
  void SetUp() override {
    AzzeraStato();
    form = std::make_unique<FormPrincipale>();
    form->show();
  }

  // What the user does.
  static void Digita(QWidget* casella, const QString& testo) { QTest::keyClicks(casella, testo); }
  static void SelezionaTutto(QWidget* casella) {
    QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
  }
  static void Sostituisci(QWidget* casella, const QString& testo) {
    SelezionaTutto(casella);
    Digita(casella, testo);
  }
  static void Cancella(QWidget* casella) {
    SelezionaTutto(casella);
    QTest::keyClick(casella, Qt::Key_Delete);
  }
  void ScegliDallaLista(int posizione) const {
    CasellaCombinata* combo = form->Combo1;
    combo->showPopup();
    QAbstractItemView* lista = combo->view();
    const QRect voce = lista->visualRect(lista->model()->index(posizione, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, voce.center());
  }
  QLineEdit* CampoCombo() const { return form->Combo1->lineEdit(); }

  // The grid a fresh computation gives for these inputs, through the core
  // alone.
  static CelleGriglia GrigliaAttesa(double diametro, double pendenza, double incremento,
                                    double coeff, const Separatori& separatori) {
    VariabiliPubbliche& v = Stato();
    v.Diametro = diametro;
    v.Pendenza = pendenza;
    v.IncrementoAltezza = incremento;
    v.CoeffBazin = coeff;
    CelleGriglia griglia;
    CalcolaTabella([&] { RiempiGriglia(griglia, separatori); });
    return griglia;
  }

  std::string Cella(int riga, int colonna) const { return form->Celle().Testo(riga, colonna); }

  void AttendiGrigliaUguale(const CelleGriglia& attesa) const {
    const CelleGriglia& celle = form->Celle();
    ASSERT_EQ(celle.Rows(), attesa.Rows());
    for (int riga = 0; riga < celle.Rows(); ++riga) {
      for (int colonna = 0; colonna < 7; ++colonna) {
        ASSERT_EQ(celle.Testo(riga, colonna), attesa.Testo(riga, colonna))
            << "cell " << riga << "," << colonna;
      }
    }
  }

  void AttendiGrigliaVuota(int righe) const {
    const CelleGriglia& celle = form->Celle();
    ASSERT_EQ(celle.Rows(), righe);
    EXPECT_EQ(celle.Testo(0, 1), "ALTEZZA");
    EXPECT_EQ(celle.Testo(1, 6), "(l/sec)");
    for (int riga = 2; riga < righe; ++riga) {
      for (int colonna = 0; colonna < 7; ++colonna) {
        ASSERT_EQ(celle.Testo(riga, colonna), "") << "cell " << riga << "," << colonna;
      }
    }
  }

  std::unique_ptr<FormPrincipale> form;
};

struct Scenario {
  const char* nome;
  std::function<void(Finestra&)> azioni;
  // The boxes afterwards.
  QString diametro, pendenza, incremento, combo;
  int posizioneLista;
  // The table: the inputs it was computed from, or a blank grid of `righe` rows.
  bool tabella;
  double coeff;
  int righe;
};

class Scenari : public Finestra {
 protected:
  void Verifica(const Scenario& s) {
    SCOPED_TRACE(s.nome);
    s.azioni(*this);
    EXPECT_EQ(form->Text1->text(), s.diametro);
    EXPECT_EQ(form->Text2->text(), s.pendenza);
    EXPECT_EQ(form->Text3->text(), s.incremento);
    EXPECT_EQ(form->Combo1->Text(), s.combo);
    EXPECT_EQ(form->Combo1->ListIndex(), s.posizioneLista);
    if (!s.tabella) {
      AttendiGrigliaVuota(s.righe);
      return;
    }
    // The increment box keeps what was typed; the table uses at most the diameter.
    const auto numero = [](const QString& testo) { return ValoreNumerico(testo.toStdString()); };
    const double incremento = std::min(numero(s.incremento), numero(s.diametro));
    const CelleGriglia attesa = GrigliaAttesa(numero(s.diametro), numero(s.pendenza), incremento,
                                              s.coeff, Separatori{".", ","});
    EXPECT_EQ(attesa.Rows(), s.righe);
    AttendiGrigliaUguale(attesa);
  }
};

// Each scenario starts from a freshly started window.
TEST_F(Scenari, EditsGiveTheTableOrABlankGrid) {
  const QString p0 = QString::fromUtf8(kPreset0);
  const QString p1 = QString::fromUtf8(kPreset1);
  const QString p2 = QString::fromUtf8(kPreset2);
  const Scenario scenari[] = {
      {"defaults at start-up", [](Finestra&) {}, "200", "0.01", "100", p0, 0, true, 0.18, 6},
      {"increment 2 is one hundredth of 200: 100 steps",
       [](Finestra& f) { Sostituisci(f.form->Text3, "2"); }, "200", "0.01", "2", p0, 0, true, 0.18,
       104},
      {"increment 1.99 is below one hundredth",
       [](Finestra& f) { Sostituisci(f.form->Text3, "1.99"); }, "200", "0.01", "1.99", p0, 0, false,
       0, 6},
      {"increment 300 is lowered to the diameter, and the box keeps 300",
       [](Finestra& f) { Sostituisci(f.form->Text3, "300"); }, "200", "0.01", "300", p0, 0, true,
       0.18, 5},
      {"increment equal to the diameter", [](Finestra& f) { Sostituisci(f.form->Text3, "200"); },
       "200", "0.01", "200", p0, 0, true, 0.18, 5},
      {"deleting the diameter leaves the increment as typed",
       [](Finestra& f) { Cancella(f.form->Text1); }, "", "0.01", "100", p0, 0, false, 0, 6},
      {"0 typed into an empty diameter box is removed",
       [](Finestra& f) {
         Cancella(f.form->Text1);
         Digita(f.form->Text1, "0");
       },
       "", "0.01", "100", p0, 0, false, 0, 6},
      {"a minus sign, a point, a letter: removed at once",
       [](Finestra& f) {
         Cancella(f.form->Text1);
         Digita(f.form->Text1, "-");
         Digita(f.form->Text1, ".");
         Digita(f.form->Text1, "x");
       },
       "", "0.01", "100", p0, 0, false, 0, 6},
      {"a new diameter after deleting it uses the increment still typed",
       [](Finestra& f) {
         Cancella(f.form->Text1);
         Digita(f.form->Text1, "200");
       },
       "200", "0.01", "100", p0, 0, true, 0.18, 6},
      {"5, 50, 500 over a selected diameter: the increment of 100 counts again",
       [](Finestra& f) { Sostituisci(f.form->Text1, "500"); }, "500", "0.01", "100", p0, 0, true,
       0.18, 9},
      {"315 over 200: three rows", [](Finestra& f) { Sostituisci(f.form->Text1, "315"); }, "315",
       "0.01", "100", p0, 0, true, 0.18, 7},
      {"0.2 typed into the combo", [](Finestra& f) { Sostituisci(f.CampoCombo(), "0.2"); }, "200",
       "0.01", "100", "0.2", -1, true, 0.2, 6},
      {"0,2 typed into the combo reads as 0.2",
       [](Finestra& f) { Sostituisci(f.CampoCombo(), "0,2"); }, "200", "0.01", "100", "0,2", -1,
       true, 0.2, 6},
      {"1.000,5 typed into the combo stops at the second separator",
       [](Finestra& f) { Sostituisci(f.CampoCombo(), "1.000,5"); }, "200", "0.01", "100", "1.000,5",
       -1, true, 1, 6},
      {"a word typed into the combo", [](Finestra& f) { Sostituisci(f.CampoCombo(), "liscia"); },
       "200", "0.01", "100", "liscia", -1, false, 0, 6},
      {"a preset's full text typed into the combo",
       [p1](Finestra& f) { Sostituisci(f.CampoCombo(), p1); }, "200", "0.01", "100", p1, -1, true,
       0.23, 6},
      {"a preset picked from the list", [](Finestra& f) { f.ScegliDallaLista(2); }, "200", "0.01",
       "100", p2, 2, true, 0.36, 6},
      {"typing after a pick, then picking the same preset again",
       [](Finestra& f) {
         f.ScegliDallaLista(2);
         Sostituisci(f.CampoCombo(), "0.5");
         f.ScegliDallaLista(2);
       },
       "200", "0.01", "100", p2, 2, true, 0.36, 6},
      {"slope typed with a comma reads as with the point",
       [](Finestra& f) { Sostituisci(f.form->Text2, "0,01"); }, "200", "0,01", "100", p0, 0, true,
       0.18, 6},
      {"1000 typed over the diameter: ten rows in 10 cm steps",
       [](Finestra& f) { Sostituisci(f.form->Text1, "1000"); }, "1000", "0.01", "100", p0, 0, true,
       0.18, 14},
      {"a diameter below the increment: one row, the full section",
       [](Finestra& f) { Sostituisci(f.form->Text1, "50"); }, "50", "0.01", "100", p0, 0, true,
       0.18, 5},
      {"a 20-step table replaced by a 10-step one",
       [](Finestra& f) {
         Sostituisci(f.form->Text1, "1000");
         Sostituisci(f.form->Text3, "50");
         Sostituisci(f.form->Text3, "100");
       },
       "1000", "0.01", "100", p0, 0, true, 0.18, 14},
      {"blank after a 10-step table keeps its 14 rows",
       [](Finestra& f) {
         Sostituisci(f.form->Text1, "1000");
         Sostituisci(f.form->Text3, "100");
         Sostituisci(f.form->Text2, "x");
       },
       "1000", "x", "100", p0, 0, false, 0, 14},
      {"absurd magnitudes leave a blank table (N = 10 from 1e3 on the way)",
       [](Finestra& f) {
         Sostituisci(f.form->Text1, "1e300");
         Sostituisci(f.form->Text3, "1e300");
       },
       "1e300", "0.01", "1e300", p0, 0, false, 0, 14},
      {"an infinite diameter and increment leave a blank table",
       [](Finestra& f) {
         Sostituisci(f.form->Text1, "1e999");
         Sostituisci(f.form->Text3, "1e999");
       },
       "1e999", "0.01", "1e999", p0, 0, false, 0, 5},
      {"the table comes back after an absurd diameter",
       [](Finestra& f) {
         Sostituisci(f.form->Text1, "1e999");
         Sostituisci(f.form->Text3, "1e999");
         Sostituisci(f.form->Text1, "300");
         Sostituisci(f.form->Text3, "100");
       },
       "300", "0.01", "100", p0, 0, true, 0.18, 7},
  };
  for (const Scenario& s : scenari) {
    SetUp();
    Verifica(s);
  }
}

TEST_F(Finestra, StartUpShowsTheFirstTableAndFocusesTheGrid) {
  EXPECT_EQ(form->windowTitle(), "ZEZU Calcolo della portata di una tubazione a sezione circolare");
  EXPECT_EQ(form->Text5->text(), "CIRCOLARE");
  EXPECT_EQ(form->Combo1->count(), 3);
  EXPECT_EQ(form->focusWidget(), form->griglia1);
  EXPECT_EQ(Cella(2, 1), "10.0");
  EXPECT_EQ(Cella(3, 1), "20.0");
  EXPECT_EQ(Cella(4, 0), "Max V");
  EXPECT_EQ(Cella(4, 1), "16.2");
  EXPECT_EQ(Cella(5, 0), "Max Q");
  EXPECT_EQ(Cella(5, 1), "19.0");
  EXPECT_EQ(Cella(0, 0), "");
  EXPECT_EQ(Cella(1, 0), "");
  EXPECT_EQ(Stato().NomeFile, "CIRCOLARE");
}

TEST_F(Finestra, StartUpRunsOncePerRun) {
  Sostituisci(form->Text1, "300");
  form->hide();
  form->show();
  QEvent attivazione(QEvent::WindowActivate);
  QApplication::sendEvent(form.get(), &attivazione);
  EXPECT_EQ(form->Combo1->count(), 3) << "the presets are not appended again";
  EXPECT_EQ(form->Text1->text(), "300") << "what the user typed stays";
}

TEST_F(Finestra, TabMovesThroughTheControlsInOrder) {
  const PannelloVerifica* p = form->pannello;
  QWidget* attesi[] = {form->Command4,
                       form->Command3,
                       form->Command2,
                       form->Text1,
                       form->Text2,
                       form->Combo1,
                       form->Text3,
                       form->Text5,
                       form->ComboFormula,
                       p->TextPortata,
                       p->TextPortataMinima,
                       p->TextVelocitaMinima,
                       p->TextVelocitaMassima,
                       p->TextRiempimentoMassimo,
                       p->ComboSerie,
                       p->CommandUsaDiametro,
                       p->CommandRete,
                       form->griglia1};
  QWidget* corrente = form->griglia1;
  for (QWidget* atteso : attesi) {
    corrente = corrente->nextInFocusChain();
    while (!(corrente->focusPolicy() & Qt::TabFocus) || corrente->focusProxy() != nullptr ||
           (corrente->parentWidget() != form.get() && corrente->parentWidget() != p)) {
      corrente = corrente->nextInFocusChain();
    }
    EXPECT_EQ(corrente, atteso) << corrente->metaObject()->className();
  }
}

TEST_F(Finestra, ControlsStandWhereTheLayoutPutsThem) {
  const double dpiX = form->logicalDpiX();
  const double dpiY = form->logicalDpiY();
  auto pixel = [](int twips, double dpi) { return qRound(twips * dpi / 1440); };
  const struct {
    QWidget* controllo;
    int sinistra, alto, larghezza, altezza;
  } posti[] = {
      {form->Label1, 756, 240, 2532, 372},     {form->Text1, 3396, 252, 1416, 360},
      {form->Combo1, 3396, 960, 3612, 288},    {form->Text5, 3396, 1632, 1416, 360},
      {form->griglia1, 396, 2160, 6732, 2892}, {form->Command2, 4716, 5280, 1692, 492},
  };
  for (const auto& p : posti) {
    const QRect atteso(pixel(p.sinistra, dpiX), pixel(p.alto, dpiY), pixel(p.larghezza, dpiX),
                       pixel(p.altezza, dpiY));
    EXPECT_EQ(p.controllo->geometry(), atteso) << p.controllo->metaObject()->className();
  }
  // The window is the original 7524 twips wide plus the chart on the right,
  // and 6084 high plus the panel below; all of it fits a 1366 × 768 screen.
  EXPECT_EQ(form->size(), QSize(pixel(13164, dpiX), pixel(9600, dpiY)));
  EXPECT_GE(form->grafico->geometry().left(), pixel(7524, dpiX));
  EXPECT_GE(form->pannello->geometry().top(), pixel(5772, dpiY));
  EXPECT_LE(form->frameGeometry().width(), 1366);
  EXPECT_LE(form->frameGeometry().height(), 768 - 40) << "with room for a task bar";
  EXPECT_EQ(form->Label3->text(), "Coeff. scabrezza Bazin");
  EXPECT_EQ(form->Label1->font().pointSizeF(), 10.2);
  EXPECT_EQ(form->Text5->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(form->Command3->text(), "Documento Word");
}

TEST_F(Finestra, HeadingRowsStayInViewAtTheBottomOfALongTable) {
  Sostituisci(form->Text3, "2");
  ASSERT_EQ(form->Celle().Rows(), 104);
  QApplication::processEvents();
  QTableView* vista = form->griglia1;
  vista->scrollToBottom();
  QApplication::processEvents();
  EXPECT_GT(vista->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(vista->horizontalHeader()->isVisible());
  EXPECT_EQ(vista->horizontalHeader()->geometry().bottom() + 1,
            vista->viewport()->geometry().top());
  const QString intestazione =
      vista->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
  EXPECT_EQ(intestazione, "ALTEZZA\n(cm)");
  const QModelIndex ultima = vista->model()->index(101, 0);
  EXPECT_TRUE(vista->viewport()->rect().contains(vista->visualRect(ultima)));
  EXPECT_EQ(vista->model()->headerData(101, Qt::Vertical, Qt::DisplayRole).toString(), "Max Q");
  EXPECT_EQ(vista->model()->data(ultima).toString().toStdString(), Cella(103, 1));
}

TEST_F(Finestra, EsciClosesTheWindow) {
  QTest::mouseClick(form->Command2, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(Finestra, ChartShowsTheTableColumnsAndIsEmptyWhileTheTableIsBlank) {
  Sostituisci(form->Text1, "1000");
  Sostituisci(form->Text3, "100");
  const GraficoPortata* grafico = form->grafico;
  const Separatori punto{".", ","};
  const QList<QPointF> velocita = grafico->SerieVelocita()->points();
  const QList<QPointF> portata = grafico->SeriePortata()->points();
  ASSERT_EQ(velocita.size(), 10);
  ASSERT_EQ(portata.size(), 10);
  for (int i = 0; i < 10; ++i) {
    const int riga = i + 2;
    EXPECT_EQ(FormattaMaschera(velocita[i].x(), "###0.0", punto), Cella(riga, 1)) << riga;
    EXPECT_EQ(FormattaMaschera(velocita[i].y(), "###0.#0", punto), Cella(riga, 5)) << riga;
    EXPECT_EQ(portata[i].x(), velocita[i].x());
    EXPECT_EQ(FormattaMaschera(portata[i].y(), "#####0.#0", punto), Cella(riga, 6)) << riga;
  }
  ASSERT_EQ(grafico->PuntoVelocitaMassima()->count(), 1);
  const QPointF maxV = grafico->PuntoVelocitaMassima()->at(0);
  EXPECT_EQ(FormattaMaschera(maxV.x(), "###0.0", punto), Cella(12, 1));
  EXPECT_EQ(FormattaMaschera(maxV.y(), "###0.#0", punto), Cella(12, 5));
  ASSERT_EQ(grafico->PuntoPortataMassima()->count(), 1);
  EXPECT_EQ(FormattaMaschera(grafico->PuntoPortataMassima()->at(0).y(), "#####0.#0", punto),
            Cella(13, 6));

  Sostituisci(form->Text2, "x");
  EXPECT_EQ(grafico->SerieVelocita()->count(), 0);
  EXPECT_EQ(grafico->SeriePortata()->count(), 0);
  EXPECT_EQ(grafico->PuntoVelocitaMassima()->count(), 0);
  EXPECT_EQ(grafico->PuntoPortataMassima()->count(), 0);
}

TEST_F(Finestra, CtrlCCopiesCellsAndWholeRowsWithTheirHeadings) {
  Sostituisci(form->Text1, "1000");
  Sostituisci(form->Text3, "100");
  QTableView* vista = form->griglia1;
  QApplication::processEvents();
  auto centro = [vista](int riga, int colonna) {
    return vista->visualRect(vista->model()->index(riga, colonna)).center();
  };
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, centro(0, 0));
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::ShiftModifier, centro(1, 2));
  QTest::keyClick(vista, Qt::Key_C, Qt::ControlModifier);
  const std::string celle = Cella(2, 1) + "\t" + Cella(2, 2) + "\t" + Cella(2, 3) + "\n" +
                            Cella(3, 1) + "\t" + Cella(3, 2) + "\t" + Cella(3, 3) + "\n";
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), celle);
  EXPECT_EQ(Cella(2, 1), "10.0");

  // Whole rows, picked on the label column (mid-section: the edges are grips):
  // the last two, Max V and Max Q.
  QHeaderView* etichette = vista->verticalHeader();
  auto riga = [etichette](int sezione) {
    return QPoint(etichette->width() / 2, etichette->sectionViewportPosition(sezione) +
                                              etichette->sectionSize(sezione) / 2);
  };
  vista->scrollToBottom();
  QApplication::processEvents();
  QTest::mouseClick(etichette->viewport(), Qt::LeftButton, Qt::NoModifier, riga(10));
  QTest::mouseClick(etichette->viewport(), Qt::LeftButton, Qt::ControlModifier, riga(11));
  QTest::keyClick(vista, Qt::Key_C, Qt::ControlModifier);
  const QStringList righe = QGuiApplication::clipboard()->text().split('\n');
  ASSERT_EQ(righe.size(), 5) << righe.join('|').toStdString();
  EXPECT_EQ(righe[0], "\tALTEZZA\tAREA\tCONT.BAGNATO\tR.IDRAULICO\tV\tQ");
  EXPECT_EQ(righe[1], "\t(cm)\t(mq)\t(m)\t(m)\t(cm/sec)\t(l/sec)");
  EXPECT_TRUE(righe[2].startsWith("Max V\t80.9\t")) << righe[2].toStdString();
  EXPECT_TRUE(righe[3].startsWith("Max Q\t94.9\t")) << righe[3].toStdString();
  EXPECT_EQ(righe[4], "");
}

// Run with LC_ALL=it_IT.UTF-8 by its own test entry.
TEST(FinestraItaliana, StartUpShowsDecimalCommasAndReadableBoxes) {
  if (QLocale::system().decimalPoint() != ",") {
    GTEST_SKIP() << "needs a locale with the decimal comma";
  }
  AzzeraStato();
  FormPrincipale form;
  form.show();
  EXPECT_EQ(form.Text2->text(), "0.01") << "boxes are written with the point";
  EXPECT_EQ(form.Celle().Testo(2, 1), "10,0");
  EXPECT_EQ(form.Celle().Testo(2, 2), "0,0157");
  EXPECT_EQ(form.Celle().Testo(4, 5), "124,09");
  // An increment lowered to a fractional diameter keeps the fraction, and
  // the box what was typed.
  QTest::keyClick(form.Text1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form.Text1, "150.5");
  QTest::keyClick(form.Text3, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form.Text3, "999");
  EXPECT_EQ(form.Text3->text(), "999");
  EXPECT_EQ(Stato().IncrementoAltezza, 150.5);
  EXPECT_EQ(form.Celle().Rows(), 5);
}

}  // namespace
