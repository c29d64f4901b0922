// Random editing of the real window: thousands of keystrokes, pastes, list
// picks and clicks per seed, and after every event the grid must be either
// its headings over an empty body or exactly the table that a fresh
// computation gives from the values now in the boxes; the program never
// rewrites the increment box, and a box is marked exactly when its text is
// not used as typed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calc/righe_progetto.h"
#include "calc/tabella.h"
#include "calc/valore_numerico.h"
#include "calc/variabili_pubbliche.h"
#include "grid/tabella_griglia.h"
#include "window/avviso_lettura.h"
#include "window/casella_combinata.h"
#include "window/form_principale.h"
#include "window/pannello_verifica.h"

namespace {

constexpr int kEventiPerSeme = 2500;
constexpr qint64 kMillisecondiPerSeme = 60000;

// The comma rule, modelled apart from the reading's own code: a comma reads
// exactly as a point would, so "1.000,5" stops where "1.000.5" does.
std::string ConPunto(const QString& testo) {
  return QString(testo).replace(',', '.').toStdString();
}

double Valore(const QString& testo) {
  return ValoreNumerico(ConPunto(testo));
}

bool Intero(const QString& testo) {
  return LeggiNumero(ConPunto(testo)).intero;
}

class EditingCasuale {
 public:
  explicit EditingCasuale(unsigned seme) : caso_(seme) {
    AzzeraStato();
    form_ = std::make_unique<FormPrincipale>();
    form_->show();
    const QLocale locale = QLocale::system();
    separatori_ = {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
    passi_ = Stato().NumeroPassi;
  }

  // One random event; returns what it was, for the failure message.
  std::string Evento() {
    QLineEdit* caselle[] = {form_->Text1,
                            form_->Text2,
                            form_->Text3,
                            form_->Combo1->lineEdit(),
                            form_->Text5,
                            form_->pannello->TextPortata,
                            form_->pannello->TextRiempimentoMassimo};
    QLineEdit* casella = caselle[Tra(0, 6)];
    const int tipo = Tra(0, 99);
    modificata_ = tipo < 88 ? casella : nullptr;
    if (tipo < 70) {
      const char* tasti = "0123456789..,-+Ee ax";
      const int scelta = Tra(0, 24);
      if (scelta < 20) {
        QTest::keyClicks(casella, QString(QChar(tasti[scelta])));
        return "type '" + std::string(1, tasti[scelta]) + "' in " + Nome(casella);
      }
      const Qt::Key chiavi[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Home,
                                Qt::Key_End};
      QTest::keyClick(casella, chiavi[scelta - 20]);
      return "key " + std::to_string(chiavi[scelta - 20]) + " in " + Nome(casella);
    }
    if (tipo < 80) {
      QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
      return "select all in " + Nome(casella);
    }
    if (tipo < 88) {
      const QString testo = TestoDaIncollare();
      QGuiApplication::clipboard()->setText(testo);
      QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
      return "paste " + std::to_string(testo.size()) + " characters (" +
             testo.left(12).toStdString() + "...) in " + Nome(casella);
    }
    if (tipo < 93) {
      const int posizione = Tra(0, form_->Combo1->count() - 1);
      ScegliDallaLista(posizione);
      return "pick preset " + std::to_string(posizione);
    }
    if (tipo < 96) {
      const int legge = Tra(0, form_->ComboFormula->count() - 1);
      form_->ComboFormula->setCurrentIndex(legge);
      return "pick law " + std::to_string(legge);
    }
    // It opens a message or the save dialog: the user closes it.
    QTimer::singleShot(0, [] {
      if (QWidget* modale = QApplication::activeModalWidget()) {
        modale->close();
      }
    });
    QTest::mouseClick(form_->Command4, Qt::LeftButton);
    return "click Scrivi su file";
  }

  // Empty when the window is as the rules want it, else what is wrong.
  std::string Verifica() {
    if (!form_->isVisible()) {
      return "the window is gone";
    }
    if (modificata_ != form_->Text3 && form_->Text3->text() != incrementoDigitato_) {
      return "the increment box was rewritten from '" + incrementoDigitato_.toStdString() +
             "' to '" + form_->Text3->text().toStdString() + "'";
    }
    incrementoDigitato_ = form_->Text3->text();
    if (const std::string segni = ControllaSegni(); !segni.empty()) {
      return segni;
    }
    const double diametro = Valore(form_->Text1->text());
    if (!form_->Text1->text().isEmpty() && !(diametro > 0)) {
      return "the diameter box holds a value that is not positive";
    }
    const int lista = form_->Combo1->ListIndex();
    const LeggeResistenza& legge =
        LeggiResistenza()[static_cast<std::size_t>(form_->ComboFormula->currentIndex())];
    const double coeff = lista >= 0 ? legge.preimpostazioni[static_cast<std::size_t>(lista)].valore
                                    : Valore(form_->Combo1->Text());
    double incremento = Valore(form_->Text3->text());
    if (incremento > diametro) {
      incremento = diametro;
    }
    const double pendenza = Valore(form_->Text2->text());
    const bool valido = !(diametro / 100 > incremento) && diametro > 0 && pendenza > 0 &&
                        incremento > 0 && coeff > 0;
    CelleGriglia attesa;
    if (valido && Calcola(legge.formula, diametro, pendenza, incremento, coeff, attesa)) {
      ++tabelle_;
      const std::string tabella = Confronta(attesa);
      return tabella.empty() ? ControllaProgetto(legge.formula, coeff, diametro, pendenza, true)
                             : tabella;
    }
    // The check needs no table: it is shown whenever its own inputs allow.
    if (const std::string progetto =
            ControllaProgetto(legge.formula, coeff, diametro, pendenza, false);
        !progetto.empty()) {
      return progetto;
    }
    return ControllaVuota();
  }

 private:
  int Tra(int minimo, int massimo) {
    return std::uniform_int_distribution<int>(minimo, massimo)(caso_);
  }

  // The panel's box that the check's line names, modelled apart from the
  // window: with a design discharge typed, the first box in tab order whose
  // number the check cannot use (the other limits stay at their defaults).
  const QLineEdit* CasellaNominata() const {
    const PannelloVerifica* p = form_->pannello;
    if (p->TextPortata->text().trimmed().isEmpty()) {
      return nullptr;
    }
    const double portata = Valore(p->TextPortata->text());
    if (!(portata > 0 && std::isfinite(portata))) {
      return p->TextPortata;
    }
    const double riempimento = Valore(p->TextRiempimentoMassimo->text());
    if (!(riempimento > 0 && riempimento <= 100)) {
      return p->TextRiempimentoMassimo;
    }
    return nullptr;
  }

  // A box is marked when its text is not read whole, the increment also
  // when the table uses the diameter in its place, a box of the panel also
  // when the check's line names it; the line is there exactly then.
  std::string ControllaSegni() const {
    const QLineEdit* nominata = CasellaNominata();
    if (form_->pannello->Messaggio().isEmpty() != (nominata == nullptr)) {
      return "the check's line is '" + form_->pannello->Messaggio().toStdString() + "'";
    }
    const double diametro = Valore(form_->Text1->text());
    const struct {
      const QWidget* casella;
      bool segnata;
    } attese[] = {
        {form_->Text1, !Intero(form_->Text1->text())},
        {form_->Text2, !Intero(form_->Text2->text())},
        {form_->Text3, !Intero(form_->Text3->text()) ||
                           (diametro > 0 && Valore(form_->Text3->text()) > diametro)},
        {form_->Combo1, form_->Combo1->ListIndex() == -1 && !Intero(form_->Combo1->Text())},
        {form_->pannello->TextPortata,
         !Intero(form_->pannello->TextPortata->text()) || nominata == form_->pannello->TextPortata},
        {form_->pannello->TextRiempimentoMassimo,
         !Intero(form_->pannello->TextRiempimentoMassimo->text()) ||
             nominata == form_->pannello->TextRiempimentoMassimo},
    };
    for (const auto& a : attese) {
      if (CasellaSegnalata(a.casella) != a.segnata) {
        return std::string(a.segnata ? "no mark on " : "a mark on ") +
               a.casella->metaObject()->className() + " '" +
               (a.casella == form_->Combo1 ? form_->Combo1->Text()
                                           : static_cast<const QLineEdit*>(a.casella)->text())
                   .left(20)
                   .toStdString() +
               "'";
      }
    }
    return {};
  }

  // The check shown is the one of these inputs, or none without a positive
  // design discharge.
  std::string ControllaProgetto(Formula formula, double coeff, double diametro, double pendenza,
                                bool conTabella) const {
    const PannelloVerifica* p = form_->pannello;
    const double portata = Valore(p->TextPortata->text());
    std::optional<Progetto> atteso;
    if (PositivoFinito(portata)) {
      atteso = CalcolaProgetto(
          {formula, coeff, diametro, pendenza, portata, Valore(p->TextVelocitaMinima->text()),
           Valore(p->TextVelocitaMassima->text()), Valore(p->TextRiempimentoMassimo->text())},
          p->SceltaSerie());
    }
    if (atteso.has_value() == p->Risultati().isEmpty()) {
      return atteso ? "the check is missing" : "a check is shown that its inputs do not give";
    }
    if (!atteso) {
      return conTabella && Stato().ProgettoCalcolato ? "a check is kept without a design discharge"
                                                     : "";
    }
    QString righeAttese;
    for (const RigaProgetto& riga : RigheVerificaTubo(*atteso, separatori_)) {
      righeAttese += QString::fromStdString(riga.etichetta + '\t' + riga.Testo(separatori_) + '\n');
    }
    if (!p->Risultati().startsWith(righeAttese)) {
      return "the panel does not show the check of these inputs";
    }
    if (!conTabella) {
      return {};
    }
    const std::optional<Progetto>& mostrato = Stato().ProgettoCalcolato;
    if (!mostrato) {
      return "the table keeps no check";
    }
    const std::vector<RigaProgetto> righe = RigheProgetto(*atteso, separatori_);
    const std::vector<RigaProgetto> mostrate = RigheProgetto(*mostrato, separatori_);
    for (std::size_t i = 0; i < std::max(righe.size(), mostrate.size()); ++i) {
      if (i >= righe.size() || i >= mostrate.size() ||
          righe[i].Testo(separatori_) != mostrate[i].Testo(separatori_) ||
          righe[i].etichetta != mostrate[i].etichetta) {
        return "check row " + std::to_string(i) + " is not the one of these inputs";
      }
    }
    return {};
  }

  std::string Nome(QLineEdit* casella) const {
    if (casella == form_->Text1)
      return "Text1";
    if (casella == form_->Text2)
      return "Text2";
    if (casella == form_->Text3)
      return "Text3";
    if (casella == form_->Text5)
      return "Text5";
    if (casella == form_->pannello->TextPortata)
      return "TextPortata";
    if (casella == form_->pannello->TextRiempimentoMassimo)
      return "TextRiempimentoMassimo";
    return "Combo1";
  }

  QString TestoDaIncollare() {
    switch (Tra(0, 5)) {
      case 0:
        return QString::number(std::uniform_real_distribution<double>(0, 2000)(caso_), 'g', 17);
      case 1:
        return QString("1e%1").arg(Tra(-400, 400));
      case 2:
        return QString(Tra(1000, 5000), QChar('7'));
      case 3:
        return QString(1 << 20, QChar('9'));  // a megabyte
      case 4:
        return QString::fromUtf8("0.23: Tubaz. Ø <400 mm, acqua non limpida");
      default:
        return QString(" - 0%1 . 5 ").arg(Tra(0, 99));
    }
  }

  void ScegliDallaLista(int posizione) {
    CasellaCombinata* combo = form_->Combo1;
    combo->showPopup();
    QAbstractItemView* lista = combo->view();
    const QRect voce = lista->visualRect(lista->model()->index(posizione, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, voce.center());
  }

  // The table through the core alone; the program's state is left as it was.
  bool Calcola(Formula formula, double diametro, double pendenza, double incremento, double coeff,
               CelleGriglia& attesa) {
    const auto stato = std::make_unique<VariabiliPubbliche>(Stato());
    VariabiliPubbliche& v = Stato();
    v.Formula = formula;
    v.Diametro = diametro;
    v.Pendenza = pendenza;
    v.IncrementoAltezza = incremento;
    v.CoeffBazin = coeff;
    bool calcolata = true;
    try {
      CalcolaTabella([&] { RiempiGriglia(attesa, separatori_); });
      passi_ = v.NumeroPassi;
    } catch (const ErroreEsecuzione&) {
      calcolata = false;
    }
    Stato() = *stato;
    return calcolata;
  }

  std::string Confronta(const CelleGriglia& attesa) const {
    const CelleGriglia& celle = form_->Celle();
    if (celle.Rows() != attesa.Rows()) {
      return "rows " + std::to_string(celle.Rows()) + " instead of " +
             std::to_string(attesa.Rows());
    }
    for (int riga = 0; riga < celle.Rows(); ++riga) {
      for (int colonna = 0; colonna < 7; ++colonna) {
        if (celle.Testo(riga, colonna) != attesa.Testo(riga, colonna)) {
          return "cell " + std::to_string(riga) + "," + std::to_string(colonna) + " is '" +
                 celle.Testo(riga, colonna) + "' instead of '" + attesa.Testo(riga, colonna) + "'";
        }
      }
    }
    return {};
  }

  std::string ControllaVuota() const {
    const CelleGriglia& celle = form_->Celle();
    if (celle.Rows() != passi_ + 4) {
      return "blank grid of " + std::to_string(celle.Rows()) + " rows instead of " +
             std::to_string(passi_ + 4);
    }
    if (celle.Testo(0, 1) != "ALTEZZA" || celle.Testo(1, 6) != "(l/sec)") {
      return "headings missing";
    }
    for (int riga = 2; riga < celle.Rows(); ++riga) {
      for (int colonna = 0; colonna < 7; ++colonna) {
        if (!celle.Testo(riga, colonna).empty()) {
          return "blank grid with text in " + std::to_string(riga) + "," + std::to_string(colonna);
        }
      }
    }
    return {};
  }

  QLineEdit* modificata_ = nullptr;  // the box the last event edited
  QString incrementoDigitato_ = "100";
  std::mt19937 caso_;
  std::unique_ptr<FormPrincipale> form_;
  Separatori separatori_;
  int passi_ = 0;
  int tabelle_ = 0;

 public:
  int Tabelle() const { return tabelle_; }
};

TEST(EditingCasuale, AnySequenceOfEditsKeepsTheGridTrue) {
  for (unsigned seme : {1u, 2u, 3u, 20261212u}) {
    EditingCasuale editing(seme);
    ASSERT_EQ(editing.Verifica(), "") << "seed " << seme << " at start-up";
    QElapsedTimer tempo;
    tempo.start();
    for (int evento = 0; evento < kEventiPerSeme && tempo.elapsed() < kMillisecondiPerSeme;
         ++evento) {
      const std::string cosa = editing.Evento();
      const std::string errore = editing.Verifica();
      ASSERT_EQ(errore, "") << "seed " << seme << ", event " << evento << ": " << cosa;
    }
    // Not only blank grids: the editing must reach real tables too.
    EXPECT_GT(editing.Tabelle(), kEventiPerSeme / 20) << "seed " << seme;
  }
}

}  // namespace
