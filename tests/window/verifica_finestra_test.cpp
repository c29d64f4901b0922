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
#include <algorithm>
#include <memory>
#include <string>

#include "../report/lettura_dotx.h"
#include "calc/tabella.h"
#include "calc/testo_generale.h"
#include "calc/valore_numerico.h"
#include "calc/variabili_pubbliche.h"
#include "grid/tabella_griglia.h"
#include "hydraulics/formule.h"
#include "report/tabella_testo.h"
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
    const std::size_t predefinita = legge.predefinita;
    EXPECT_EQ(form->Combo1->ListIndex(), static_cast<int>(predefinita));
    EXPECT_EQ(form->Combo1->Text(), QString::fromUtf8(legge.preimpostazioni[predefinita].testo));
    EXPECT_EQ(Stato().Formula, legge.formula);
    EXPECT_EQ(Stato().CoeffBazin, legge.preimpostazioni[predefinita].valore);
    // A typical value for sewers in service, not the smoothest preset.
    const double attesi[] = {0.18, 0.45, 75, 0.013, 0.75};
    EXPECT_EQ(Stato().CoeffBazin, attesi[posizione]);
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

TEST_F(VerificaFinestra, NothingIsShownWithoutADesignDischarge) {
  EXPECT_EQ(Risultati(), "") << "empty at start-up";
  EXPECT_EQ(pannello->Messaggio(), "");
  EXPECT_EQ(pannello->TextPortataMinima->text(), "") << "the minimum discharge is optional";
  EXPECT_EQ(pannello->TextVelocitaMinima->text(), "0.5");
  EXPECT_EQ(pannello->TextVelocitaMassima->text(), "4");
  EXPECT_EQ(pannello->TextRiempimentoMassimo->text(), "70");
  const struct {
    const char* portata;
    bool mostrata;
    bool segnata;
  } casi[] = {
      {"10", true, false}, {"12,5", true, false}, {"1.000,5", true, true},
      {"", false, false},  {"  ", false, false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string("'") + c.portata + "'");
    Sostituisci(pannello->TextPortata, c.portata);
    EXPECT_EQ(!Risultati().isEmpty(), c.mostrata);
    EXPECT_EQ(pannello->Messaggio(), "");
    EXPECT_EQ(Stato().ProgettoCalcolato.has_value(), c.mostrata);
    EXPECT_EQ(CasellaSegnalata(pannello->TextPortata), c.segnata);
    EXPECT_EQ(form->grafico->LineaPortataProgetto()->count(), c.mostrata ? 2 : 0);
  }
  Sostituisci(pannello->TextPortata, "12,5");
  EXPECT_EQ(Stato().ProgettoCalcolato->dati.portataProgetto, 12.5);
  // A table that is not valid because of the pipe's own input: no check, and
  // no line either, the blank grid says it.
  Sostituisci(form->Text2, "x");
  EXPECT_EQ(Risultati(), "");
  EXPECT_EQ(pannello->Messaggio(), "");
  EXPECT_EQ(form->grafico->LineaPortataProgetto()->count(), 0);
}

// Each input the check cannot use: one line naming the box and the reason,
// and the orange mark on that box only; the first wrong box in tab order is
// the one named. Putting the box back brings the check back.
TEST_F(VerificaFinestra, EachInputTheCheckCannotUseIsNamedAndMarked) {
  const char* const portata = "Portata di progetto: serve un numero maggiore di zero";
  const char* const minima = "Portata minima: serve un numero maggiore di zero";
  const char* const sopra = "Portata minima: non può superare la portata di progetto";
  const char* const vMin = "Velocità minima: serve un numero non negativo";
  const char* const vMax = "Velocità massima: serve un numero maggiore di zero";
  const char* const ordine = "Velocità minima non inferiore alla massima";
  const char* const riempimento =
      "Grado di riempimento massimo: serve un numero maggiore di zero e non oltre 100";
  struct Digitato {
    QLineEdit* PannelloVerifica::*casella;
    const char* testo;
  };
  const struct {
    const char* nome;
    std::vector<Digitato> digitati;
    const char* linea;
    QLineEdit* PannelloVerifica::*segnata;
  } casi[] = {
      {"design discharge 0",
       {{&PannelloVerifica::TextPortata, "0"}},
       portata,
       &PannelloVerifica::TextPortata},
      {"design discharge -5",
       {{&PannelloVerifica::TextPortata, "-5"}},
       portata,
       &PannelloVerifica::TextPortata},
      {"design discharge a word",
       {{&PannelloVerifica::TextPortata, "x"}},
       portata,
       &PannelloVerifica::TextPortata},
      {"minimum discharge 0",
       {{&PannelloVerifica::TextPortataMinima, "0"}},
       minima,
       &PannelloVerifica::TextPortataMinima},
      {"minimum discharge -1",
       {{&PannelloVerifica::TextPortataMinima, "-1"}},
       minima,
       &PannelloVerifica::TextPortataMinima},
      {"minimum discharge above the design's",
       {{&PannelloVerifica::TextPortataMinima, "30,5"}},
       sopra,
       &PannelloVerifica::TextPortataMinima},
      {"minimum velocity -0.1",
       {{&PannelloVerifica::TextVelocitaMinima, "-0,1"}},
       vMin,
       &PannelloVerifica::TextVelocitaMinima},
      {"maximum velocity 0",
       {{&PannelloVerifica::TextVelocitaMassima, "0"}},
       vMax,
       &PannelloVerifica::TextVelocitaMassima},
      {"maximum velocity -1",
       {{&PannelloVerifica::TextVelocitaMassima, "-1"}},
       vMax,
       &PannelloVerifica::TextVelocitaMassima},
      {"minimum velocity equal to the maximum",
       {{&PannelloVerifica::TextVelocitaMinima, "4"}},
       ordine,
       &PannelloVerifica::TextVelocitaMinima},
      {"minimum velocity above the maximum",
       {{&PannelloVerifica::TextVelocitaMassima, "0.4"}},
       ordine,
       &PannelloVerifica::TextVelocitaMinima},
      {"filling limit 0",
       {{&PannelloVerifica::TextRiempimentoMassimo, "0"}},
       riempimento,
       &PannelloVerifica::TextRiempimentoMassimo},
      {"filling limit 120",
       {{&PannelloVerifica::TextRiempimentoMassimo, "120"}},
       riempimento,
       &PannelloVerifica::TextRiempimentoMassimo},
      {"filling limit 100,5",
       {{&PannelloVerifica::TextRiempimentoMassimo, "100,5"}},
       riempimento,
       &PannelloVerifica::TextRiempimentoMassimo},
      {"filling limit and maximum velocity: the velocity comes first in tab order",
       {{&PannelloVerifica::TextRiempimentoMassimo, "0"},
        {&PannelloVerifica::TextVelocitaMassima, "0"}},
       vMax,
       &PannelloVerifica::TextVelocitaMassima},
      {"design and minimum discharge both wrong",
       {{&PannelloVerifica::TextPortataMinima, "-1"}, {&PannelloVerifica::TextPortata, "0"}},
       portata,
       &PannelloVerifica::TextPortata},
  };
  QLineEdit* PannelloVerifica::*caselle[] = {
      &PannelloVerifica::TextPortata, &PannelloVerifica::TextPortataMinima,
      &PannelloVerifica::TextVelocitaMinima, &PannelloVerifica::TextVelocitaMassima,
      &PannelloVerifica::TextRiempimentoMassimo};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Sostituisci(pannello->TextPortata, "30");
    std::vector<QString> prima;
    for (const Digitato& d : c.digitati) {
      prima.push_back((pannello->*d.casella)->text());
      Sostituisci(pannello->*d.casella, d.testo);
    }
    EXPECT_EQ(pannello->Messaggio(), QString::fromUtf8(c.linea));
    EXPECT_TRUE(pannello->findChildren<QLabel*>().size() > 0);
    EXPECT_EQ(Risultati(), "");
    EXPECT_FALSE(pannello->Proposta());
    for (QLineEdit* PannelloVerifica::*casella : caselle) {
      const bool segnata = CasellaSegnalata(pannello->*casella);
      if (casella == c.segnata) {
        EXPECT_TRUE(segnata);
        EXPECT_TRUE((pannello->*casella)->toolTip().contains(QString::fromUtf8(c.linea)));
      } else if (LeggiNumero((pannello->*casella)->text().toStdString()).intero) {
        EXPECT_FALSE(segnata) << (pannello->*casella)->text().toStdString();
      }
    }
    for (std::size_t i = c.digitati.size(); i-- > 0;) {
      Sostituisci(pannello->*c.digitati[i].casella, prima[i]);
    }
    EXPECT_EQ(pannello->Messaggio(), "");
    EXPECT_NE(Risultati(), "");
    for (QLineEdit* PannelloVerifica::*casella : caselle) {
      EXPECT_FALSE(CasellaSegnalata(pannello->*casella));
    }
  }
  // A minimum velocity of 0 sets no lower limit: the check is shown.
  Sostituisci(pannello->TextVelocitaMinima, "0");
  EXPECT_EQ(pannello->Messaggio(), "");
  EXPECT_TRUE(Risultati().contains(QString::fromUtf8("Velocità minima 0") +
                                   separatori.decimale.c_str() + "00 m/sec\tverificata"));
}

// The check needs no depth step: a 1200 mm pipe in 10 mm steps shows no
// table, yet the check and the sizing are there; the report still needs a
// table and keeps the last one's.
TEST_F(VerificaFinestra, TheCheckIsComputedWhenTheTableIsNot) {
  Sostituisci(pannello->TextPortata, "300");
  Sostituisci(form->Text1, "1200");
  Sostituisci(form->Text3, "10");
  EXPECT_EQ(form->Celle().Testo(2, 1), "") << "the table is blank";
  ASSERT_NE(Risultati(), "");
  EXPECT_TRUE(Risultati().contains("Altezza di moto uniforme (cm)"));
  EXPECT_NE(pannello->Dimensionamento(), "");
  EXPECT_EQ(pannello->Messaggio(), "");
  EXPECT_EQ(form->grafico->LineaPortataProgetto()->count(), 0) << "the chart has no curves";
  DatiVerifica dati{Formula::Bazin, 0.18, 1200, 0.01, 300};
  const std::optional<RisultatoVerifica> attesa = Verifica(dati);
  ASSERT_TRUE(attesa && attesa->moto);
  EXPECT_TRUE(Risultati().contains(
      QString::fromStdString(FormattaMaschera(attesa->moto->altezza * 100, "###0.0", separatori))));
  // The report is that of the last table, in 100 mm steps, with its own check.
  const std::vector<TabellaLetta> tabelle = CliccaDocumentoWord(*form).Tabelle();
  ASSERT_EQ(tabelle.size(), 4u);
  ASSERT_TRUE(Stato().ProgettoCalcolato);
  EXPECT_EQ(Stato().ProgettoCalcolato->dati.diametro, 1200);
}

// With a 100 % limit no pipe is proposed that would carry the design
// discharge above its full section; and the table's pipe, run between its
// full-section and its maximum discharge, fails the filling limit.
TEST_F(VerificaFinestra, TheFullLimitNeverGoesAboveTheFullSection) {
  Sostituisci(form->Text1, "300");
  Sostituisci(pannello->TextRiempimentoMassimo, "100");
  const std::optional<RisultatoVerifica> tubo =
      Verifica(DatiVerifica{Formula::Bazin, 0.18, 300, 0.01, 1, 0.5, 4, 100});
  ASSERT_TRUE(tubo);
  const double tra = (tubo->portataPiena + tubo->portataMassima) / 2 * 1000;
  Sostituisci(pannello->TextPortata,
              QString::fromStdString(FormattaMaschera(tra, "0.000", {",", ""})));
  const std::optional<Progetto>& progetto = Stato().ProgettoCalcolato;
  ASSERT_TRUE(progetto && progetto->verifica.moto);
  EXPECT_TRUE(progetto->verifica.moto->oltrePortataPiena);
  const QString limite =
      QString::fromUtf8("Grado di riempimento massimo 100") + separatori.decimale.c_str() + "0 %";
  EXPECT_TRUE(Risultati().contains(limite + "\tnon verificata")) << Risultati().toStdString();
  EXPECT_TRUE(Risultati().contains("in pressione"));
  // The proposed pipe runs within its full section, and says so.
  ASSERT_TRUE(progetto->proposta && progetto->proposta->moto);
  EXPECT_FALSE(progetto->proposta->moto->oltrePortataPiena);
  EXPECT_LT(progetto->proposta->moto->riempimento, 95);
  EXPECT_TRUE(pannello->Dimensionamento().contains("Riempimento massimo: verificata"));
  const std::optional<RisultatoVerifica> proposto = Verifica(DatiVerifica{
      Formula::Bazin, 0.18, progetto->proposta->diametroInterno, 0.01, tra, 0.5, 4, 100});
  ASSERT_TRUE(proposto);
  EXPECT_GE(proposto->portataPiena * 1000, tra);
  EXPECT_GE(progetto->dimensionamento->diametroMinimo * 1000 * (1 + 1e-9), progetto->dati.diametro)
      << "at least the pipe whose full section carries it";
}

// The minimum discharge: after the design discharge in tab order; the
// minimum velocity is checked there, in the table's pipe and in the proposed
// one; its depth, velocity and shear are shown, and go into the report and
// the files; emptied, all is as before.
TEST_F(VerificaFinestra, TheMinimumDischargeChecksSelfCleansing) {
  QApplication::setActiveWindow(form.get());
  pannello->TextPortata->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  QTest::keyClick(pannello->TextPortata, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), pannello->TextPortataMinima);
  QTest::keyClick(pannello->TextPortataMinima, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), pannello->TextVelocitaMinima);

  Sostituisci(pannello->TextPortata, "20");
  const QString senza = Risultati();
  EXPECT_TRUE(senza.contains(QString::fromUtf8("Velocità minima 0") + separatori.decimale.c_str() +
                             "50 m/sec\tverificata"));
  Sostituisci(pannello->TextPortataMinima, "0,5");
  const std::optional<Progetto>& progetto = Stato().ProgettoCalcolato;
  ASSERT_TRUE(progetto && progetto->motoMinimo && progetto->proposta);
  EXPECT_EQ(progetto->portataMinima, 0.5);
  const std::optional<RisultatoVerifica> minimo =
      Verifica(DatiVerifica{Formula::Bazin, 0.18, 200, 0.01, 0.5});
  ASSERT_TRUE(minimo && minimo->moto);
  const auto numero = [this](double valore, const char* maschera) {
    return QString::fromStdString(FormattaMaschera(valore, maschera, separatori));
  };
  const QString righe = Risultati();
  EXPECT_TRUE(righe.contains("Portata minima (l/sec)\t" + numero(0.5, "######.#0")));
  EXPECT_TRUE(righe.contains("Altezza con portata minima (cm)\t" +
                             numero(minimo->moto->altezza * 100, "###0.0")));
  EXPECT_TRUE(righe.contains(QString::fromUtf8("Velocità con portata minima (cm/sec)\t") +
                             numero(minimo->moto->velocita * 100, "####.#0")));
  EXPECT_TRUE(righe.contains("Tensione tangenziale con portata minima (Pa)\t" +
                             numero(minimo->moto->sforzoTangenziale, "##0.#0")));
  const bool pulita = minimo->moto->velocita >= 0.5;
  EXPECT_FALSE(pulita) << "0.5 l/s runs slower than 0.5 m/s in this pipe";
  EXPECT_TRUE(righe.contains(QString::fromUtf8("Velocità minima 0") + separatori.decimale.c_str() +
                             "50 m/sec con portata minima\tnon verificata"))
      << righe.toStdString();
  // The proposed pipe's verdict is that of its own flow at the minimum discharge.
  const std::optional<RisultatoVerifica> nelProposto =
      Verifica(DatiVerifica{Formula::Bazin, 0.18, progetto->proposta->diametroInterno, 0.01, 0.5});
  ASSERT_TRUE(nelProposto && nelProposto->moto);
  EXPECT_EQ(progetto->proposta->moto->velocitaMinimaRispettata, nelProposto->moto->velocita >= 0.5);
  EXPECT_TRUE(pannello->Dimensionamento().contains(
      QString::fromUtf8("Velocità minima: ") +
      (nelProposto->moto->velocita >= 0.5 ? "verificata" : "non verificata")));

  // The report and the text file carry the same rows.
  const std::vector<TabellaLetta> tabelle = CliccaDocumentoWord(*form).Tabelle();
  ASSERT_EQ(tabelle.size(), 4u);
  std::vector<std::string> etichette;
  for (std::size_t r = 1; r <= tabelle[3].righe.size(); ++r) {
    etichette.push_back(tabelle[3].Testo(r, 1));
  }
  for (const char* attesa :
       {"Portata minima (l/sec)", "Altezza con portata minima (cm)",
        "Velocità con portata minima (cm/sec)", "Tensione tangenziale con portata minima (Pa)",
        "Serie", "Tubazione proposta", "Tubazione proposta: Ø interno (mm)",
        "Tubazione proposta: grado di riempimento (%)", "Tubazione proposta: velocità (cm/sec)",
        "Tubazione proposta: velocità minima 0,50 m/sec con portata minima",
        "Tubazione proposta: velocità massima 4,00 m/sec",
        "Tubazione proposta: grado di riempimento massimo 70,0 %"}) {
    std::string testo = attesa;
    if (separatori.decimale == ".") {
      std::replace(testo.begin(), testo.end(), ',', '.');
    }
    EXPECT_NE(std::find(etichette.begin(), etichette.end(), testo), etichette.end()) << testo;
  }
  const std::string file = TabellaTesto(separatori);
  EXPECT_NE(file.find("Altezza con portata minima (cm)"), std::string::npos);
  EXPECT_NE(file.find("Tubazione proposta: velocità (cm/sec)"), std::string::npos);

  Sostituisci(pannello->TextPortataMinima, "");
  EXPECT_EQ(Risultati(), senza) << "emptied, the check is as before";
  EXPECT_FALSE(Stato().ProgettoCalcolato->portataMinima);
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

// The visible labels of the panel, and where they stand in it.
std::vector<std::pair<QLabel*, QRect>> EtichetteVisibili(const PannelloVerifica* pannello) {
  std::vector<std::pair<QLabel*, QRect>> etichette;
  for (QLabel* label : pannello->findChildren<QLabel*>()) {
    if (label->isVisible() && !label->text().isEmpty()) {
      etichette.emplace_back(label, label->geometry());
    }
  }
  return etichette;
}

// With the longest texts the panel shows (a fast flow, a minimum discharge,
// a proposed pipe with its verdicts), no label is cut, at the designed size
// and maximised; and a larger window leaves every label and value where it
// was, side by side, rather than spreading them apart.
TEST_F(VerificaFinestra, NoLabelIsCutAndValuesStayBesideTheirLabels) {
  Sostituisci(pannello->TextPortata, "20");
  Sostituisci(pannello->TextPortataMinima, "0,5");
  Scegli(pannello->ComboSerie, pannello->ComboSerie->findText("PVC-U SN8 (SDR 34)"));
  ASSERT_TRUE(Risultati().contains("corrente veloce"));
  ASSERT_TRUE(Risultati().contains("non verificata"));
  QApplication::processEvents();
  const auto progettata = EtichetteVisibili(pannello);
  EXPECT_LE(pannello->minimumSizeHint().width(), pannello->width());
  EXPECT_LE(pannello->minimumSizeHint().height(), pannello->height());
  ASSERT_GT(progettata.size(), 30u);
  for (const auto& [label, rettangolo] : progettata) {
    EXPECT_GE(rettangolo.width(), label->sizeHint().width())
        << "cut: " << label->text().toStdString();
    EXPECT_LE(rettangolo.right(), pannello->width()) << label->text().toStdString();
    EXPECT_LE(rettangolo.bottom(), pannello->height()) << label->text().toStdString();
  }
  form->resize(form->width() + 590, form->height() + 300);
  QApplication::processEvents();
  const auto grande = EtichetteVisibili(pannello);
  ASSERT_EQ(grande.size(), progettata.size());
  for (std::size_t i = 0; i < grande.size(); ++i) {
    EXPECT_EQ(grande[i].second, progettata[i].second) << grande[i].first->text().toStdString();
  }
}

// The report follows the window: the check of the table shown, also after
// the input turned invalid; none once the design discharge is gone.
TEST_F(VerificaFinestra, TheReportCarriesTheCheckOfItsTable) {
  Sostituisci(pannello->TextPortata, "30");
  std::vector<TabellaLetta> tabelle = CliccaDocumentoWord(*form).Tabelle();
  ASSERT_EQ(tabelle.size(), 4u);
  EXPECT_EQ(tabelle[3].Testo(2, 1), "Portata di progetto (l/sec)");
  EXPECT_EQ(tabelle[3].Testo(tabelle[3].righe.size(), 1),
            "Tubazione proposta: grado di riempimento massimo " +
                FormattaMaschera(70, "##0.0", separatori) + " %");

  Sostituisci(form->Text2, "x");  // no table now: the report keeps the last one
  tabelle = CliccaDocumentoWord(*form).Tabelle();
  ASSERT_EQ(tabelle.size(), 4u);
  EXPECT_EQ(tabelle[3].Testo(2, 2), FormattaMaschera(30, "######.#0", separatori));

  Sostituisci(form->Text2, "0.01");
  Sostituisci(pannello->TextPortata, "");
  EXPECT_EQ(CliccaDocumentoWord(*form).Tabelle().size(), 3u);
}

}  // namespace
