// The design check and the sizing through the real window and its keys: the
// resistance law, the design discharge and its limits, the series, and the
// proposed diameter taken into the diameter box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QScatterSeries>
#include <QTest>
#include <memory>
#include <string>

#include "../report/lettura_dotx.h"
#include "calc/tabella.h"
#include "calc/testo_generale.h"
#include "calc/variabili_pubbliche.h"
#include "grid/tabella_griglia.h"
#include "hydraulics/formule.h"
#include "videoscrittura_di_prova.h"
#include "window/avviso_lettura.h"
#include "window/casella_combinata.h"
#include "window/form_principale.h"
#include "window/grafico_portata.h"
#include "window/pannello_verifica.h"

namespace {

class VerificaFinestra : public ::testing::Test {
 protected:
  void SetUp() override {
    AzzeraStato();
    form = std::make_unique<FormPrincipale>();
    form->show();
    pannello = form->pannello;
    const QLocale locale = QLocale::system();
    separatori = {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
  }

  static void Sostituisci(QWidget* casella, const QString& testo) {
    QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(casella, Qt::Key_Delete);
    QTest::keyClicks(casella, testo);
  }
  // As the user picks from a closed list: focus it and step with the keys.
  static void Scegli(QComboBox* combo, int posizione) {
    while (combo->currentIndex() < posizione) {
      QTest::keyClick(combo, Qt::Key_Down);
    }
    while (combo->currentIndex() > posizione) {
      QTest::keyClick(combo, Qt::Key_Up);
    }
  }
  std::vector<std::string> Griglia() const {
    std::vector<std::string> testi;
    const CelleGriglia& celle = form->Celle();
    for (int riga = 0; riga < celle.Rows(); ++riga) {
      for (int colonna = 0; colonna < CelleGriglia::kColonne; ++colonna) {
        testi.push_back(celle.Testo(riga, colonna));
      }
    }
    return testi;
  }
  QString Risultati() const { return pannello->Risultati(); }

  std::unique_ptr<FormPrincipale> form;
  PannelloVerifica* pannello = nullptr;
  Separatori separatori;
};

TEST_F(VerificaFinestra, EachLawLoadsItsPresetsAndSwitchingBackGivesTheSameTable) {
  const std::vector<std::string> bazin = Griglia();
  for (int posizione = 1; posizione < form->ComboFormula->count(); ++posizione) {
    const LeggeResistenza& legge = LeggiResistenza()[static_cast<std::size_t>(posizione)];
    SCOPED_TRACE(legge.nome);
    Scegli(form->ComboFormula, posizione);
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8(legge.etichetta));
    ASSERT_EQ(form->Combo1->count(), static_cast<int>(legge.preimpostazioni.size()));
    EXPECT_EQ(form->Combo1->ListIndex(), 0);
    EXPECT_EQ(form->Combo1->Text(), QString::fromUtf8(legge.preimpostazioni[0].testo));
    EXPECT_EQ(Stato().Formula, legge.formula);
    EXPECT_EQ(Stato().CoeffBazin, legge.preimpostazioni[0].valore);
    // The grid is the law's own table, computed through the core alone.
    CelleGriglia attesa;
    CalcolaTabella([&] { RiempiGriglia(attesa, separatori); });
    EXPECT_EQ(attesa.Testo(3, 5), form->Celle().Testo(3, 5));
    EXPECT_NE(form->Celle().Testo(3, 5), bazin[3 * CelleGriglia::kColonne + 5]);
  }
  Scegli(form->ComboFormula, 0);
  EXPECT_EQ(form->Label3->text(), "Coeff. scabrezza Bazin");
  EXPECT_EQ(form->Combo1->Text(), "0.18: Tubaz. Ø >400 mm, acqua limpida");
  EXPECT_EQ(Griglia(), bazin) << "back to Bazin, the table of start-up";
}

TEST_F(VerificaFinestra, NothingIsShownWithoutAPositiveDesignDischarge) {
  EXPECT_EQ(Risultati(), "") << "empty at start-up";
  EXPECT_EQ(pannello->TextVelocitaMinima->text(), "0.5");
  EXPECT_EQ(pannello->TextVelocitaMassima->text(), "4");
  EXPECT_EQ(pannello->TextRiempimentoMassimo->text(), "70");
  const struct {
    const char* portata;
    bool mostrata;
    bool segnata;
  } casi[] = {
      {"10", true, false},   {"0", false, false},     {"-5", false, false}, {"x", false, true},
      {"12,5", true, false}, {"1.000,5", true, true}, {"", false, false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string("'") + c.portata + "'");
    Sostituisci(pannello->TextPortata, c.portata);
    EXPECT_EQ(!Risultati().isEmpty(), c.mostrata);
    EXPECT_EQ(Stato().ProgettoCalcolato.has_value(), c.mostrata);
    EXPECT_EQ(CasellaSegnalata(pannello->TextPortata), c.segnata);
    EXPECT_EQ(form->grafico->LineaPortataProgetto()->count(), c.mostrata ? 2 : 0);
  }
  // Any new box that is not a positive number hides the check, no message.
  Sostituisci(pannello->TextPortata, "10");
  for (QLineEdit* limite : {pannello->TextVelocitaMinima, pannello->TextVelocitaMassima,
                            pannello->TextRiempimentoMassimo}) {
    const QString prima = limite->text();
    Sostituisci(limite, "0");
    EXPECT_EQ(Risultati(), "");
    Sostituisci(limite, prima);
    EXPECT_NE(Risultati(), "");
  }
  Sostituisci(pannello->TextRiempimentoMassimo, "120");
  EXPECT_EQ(Risultati(), "") << "a filling ratio above 100 %";
  // And so does a table that is not valid.
  Sostituisci(pannello->TextRiempimentoMassimo, "70");
  Sostituisci(form->Text2, "x");
  EXPECT_EQ(Risultati(), "");
  EXPECT_EQ(form->grafico->LineaPortataProgetto()->count(), 0);
}

TEST_F(VerificaFinestra, TheCheckAndItsOperatingPointOnTheChart) {
  // 300 mm at 1 %, Manning 0.013, 90 l/s.
  Sostituisci(form->Text1, "300");
  Scegli(form->ComboFormula, 3);
  Sostituisci(form->Combo1->lineEdit(), "0.013");
  Sostituisci(pannello->TextPortata, "90");
  const std::optional<Progetto>& progetto = Stato().ProgettoCalcolato;
  ASSERT_TRUE(progetto && progetto->verifica.moto);
  EXPECT_EQ(progetto->dati.formula, Formula::Manning);
  EXPECT_EQ(progetto->dati.diametro, 300);
  EXPECT_TRUE(Risultati().contains("Altezza di moto uniforme (cm)"));
  const MotoDiProgetto& moto = *progetto->verifica.moto;
  const GraficoPortata* grafico = form->grafico;
  ASSERT_EQ(grafico->PuntoVelocitaProgetto()->count(), 1);
  EXPECT_DOUBLE_EQ(grafico->PuntoVelocitaProgetto()->at(0).x(), moto.altezza * 100);
  EXPECT_DOUBLE_EQ(grafico->PuntoVelocitaProgetto()->at(0).y(), moto.velocita * 100);
  ASSERT_EQ(grafico->PuntoPortataProgetto()->count(), 1);
  EXPECT_DOUBLE_EQ(grafico->PuntoPortataProgetto()->at(0).y(), 90);
  EXPECT_DOUBLE_EQ(grafico->LineaPortataProgetto()->at(1).y(), 90);

  // Beyond the maximum: insufficient, said with the maximum; the line stays,
  // the operating point goes.
  Sostituisci(pannello->TextPortata, "500");
  ASSERT_TRUE(Stato().ProgettoCalcolato);
  EXPECT_FALSE(Stato().ProgettoCalcolato->verifica.moto);
  EXPECT_TRUE(Risultati().contains("insufficiente"));
  EXPECT_TRUE(Risultati().contains("Portata massima (l/sec)"));
  EXPECT_EQ(grafico->PuntoPortataProgetto()->count(), 0);
  EXPECT_EQ(grafico->LineaPortataProgetto()->count(), 2);
}

TEST_F(VerificaFinestra, TheProposedDiameterGoesIntoTheDiameterBox) {
  Sostituisci(form->Text3, "10");
  Sostituisci(pannello->TextPortata, "90");
  const int sn8 = pannello->ComboSerie->findText("PVC-U SN8 (SDR 34)");
  ASSERT_GT(sn8, 0);
  Scegli(pannello->ComboSerie, sn8);
  ASSERT_TRUE(pannello->Proposta());
  const TuboProposto proposta = *pannello->Proposta();
  EXPECT_TRUE(pannello->Dimensionamento().contains(QString::fromStdString(proposta.nome)));
  EXPECT_NE(form->Text1->text().toDouble(), proposta.diametroInterno)
      << "the typed and the proposed diameter are distinct";

  pannello->CommandUsaDiametro->setFocus();
  QTest::keyClick(pannello->CommandUsaDiametro, Qt::Key_Return);
  EXPECT_EQ(form->Text1->text().toStdString(), TestoGenerale(proposta.diametroInterno));
  EXPECT_FALSE(form->Text1->text().contains(',')) << "written with the point";
  EXPECT_EQ(Stato().Diametro, proposta.diametroInterno);
  ASSERT_TRUE(Stato().ProgettoCalcolato && Stato().ProgettoCalcolato->verifica.moto);
  EXPECT_LE(Stato().ProgettoCalcolato->verifica.moto->riempimento, 70)
      << "the proposed pipe meets the filling limit";
  EXPECT_GT(form->Celle().Rows(), 4) << "the table follows, as typing would";

  // Nothing is proposed when no pipe of the series is large enough: the
  // button does nothing, the diameter stays.
  Sostituisci(pannello->TextPortata, "100000");
  EXPECT_FALSE(pannello->Proposta());
  EXPECT_FALSE(pannello->CommandUsaDiametro->isEnabled());
  EXPECT_TRUE(pannello->Dimensionamento().contains("Nessuna tubazione della serie basta"));
  const QString diametro = form->Text1->text();
  QTest::mouseClick(pannello->CommandUsaDiametro, Qt::LeftButton);
  EXPECT_EQ(form->Text1->text(), diametro);
}

// The report follows the window: the check of the table shown, also after
// the input turned invalid; none once the design discharge is gone.
TEST_F(VerificaFinestra, TheReportCarriesTheCheckOfItsTable) {
  Sostituisci(pannello->TextPortata, "30");
  std::vector<TabellaLetta> tabelle = CliccaDocumentoWord(*form).Tabelle();
  ASSERT_EQ(tabelle.size(), 4u);
  EXPECT_EQ(tabelle[3].Testo(2, 1), "Portata di progetto (l/sec)");
  EXPECT_EQ(tabelle[3].Testo(tabelle[3].righe.size(), 1), "Tubazione proposta");

  Sostituisci(form->Text2, "x");  // no table now: the report keeps the last one
  tabelle = CliccaDocumentoWord(*form).Tabelle();
  ASSERT_EQ(tabelle.size(), 4u);
  EXPECT_EQ(tabelle[3].Testo(2, 2), FormattaMaschera(30, "######.#0", separatori));

  Sostituisci(form->Text2, "0.01");
  Sostituisci(pannello->TextPortata, "");
  EXPECT_EQ(CliccaDocumentoWord(*form).Tabelle().size(), 3u);
}

}  // namespace
