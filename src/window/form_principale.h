#pragma once

#include <QWidget>
#include <functional>

#include "calc/maschere.h"
#include "grid/celle_griglia.h"
#include "window/pannello_verifica.h"

class CasellaCombinata;
class GraficoPortata;
class QComboBox;
class ModelloGriglia;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The program's single window: five labelled inputs, the results grid and
// three buttons, the resistance law, the chart, and the panel of the design
// check and the sizing. Every edit of an input recomputes at once.
class FormPrincipale : public QWidget {
  Q_OBJECT

 public:
  explicit FormPrincipale(QWidget* genitore = nullptr);
  ~FormPrincipale() override;

  // What the panel's "Rete di fognatura…" opens: the program gives the
  // network window, which this window does not know.
  static void ImpostaApriRete(std::function<void()> apri);

  // The grid's texts, for whoever needs to read what is shown.
  const CelleGriglia& Celle() const { return celle_; }

  QLabel* Label1;
  QLineEdit* Text1;
  QLabel* Label2;
  QLineEdit* Text2;
  QLabel* Label3;
  CasellaCombinata* Combo1;
  QLabel* Label4;
  QLineEdit* Text3;
  QLabel* Label5;
  QLineEdit* Text5;
  QTableView* griglia1;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command2;
  QLabel* LabelFormula;
  QComboBox* ComboFormula;            // the resistance law, beside the coefficient it names
  GraficoPortata* grafico = nullptr;  // velocity and discharge against depth, beside the table
  PannelloVerifica* pannello;         // the design check and the sizing, below

 protected:
  void showEvent(QShowEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CreaControlli();
  void DisponiControlli();
  void ImpostaGriglia();
  void AdattaColonne();
  void ImpostaOrdineTab();
  void CollegaEventi();

  void Form_Activate();
  void Text1_Change();
  void Text2_Change();
  void Text3_Change();
  void Combo1_Change();
  void Combo1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void ComboFormula_Click();
  void CommandUsaDiametro_Click();
  void CopiaSelezione();

  // The check's inputs as the panel holds them.
  struct DatiProgettoLetti {
    bool richiesto = false;  // a design discharge is typed
    DatiVerifica dati;
    std::optional<double> portataMinima;
    std::optional<ErroreProgetto> errore;
  };

  void Ricalcola();
  DatiProgettoLetti LeggiProgetto();
  std::optional<Progetto> MostraProgetto(const DatiProgettoLetti& letti);
  void PreparaGriglia();
  // Runs one event's work; a fault on the way leaves the table blank.
  template <typename Azione>
  void GestisciEvento(Azione azione);
  void SvuotaDopoGuasto();

  CelleGriglia celle_;
  ModelloGriglia* modello_;
  Separatori separatori_;
  bool attivata_ = false;
};
