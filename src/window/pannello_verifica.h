#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "calc/maschere.h"
#include "calc/progetto.h"
#include "calc/valore_numerico.h"

class CasellaCombinata;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The design check and the sizing, below the table and the chart: the
// design discharge, the three limits and the pipe series as inputs, and
// what they give. Its boxes follow the window's rules: each change asks for
// a recalculation, and a text not read whole is marked.
class PannelloVerifica : public QWidget {
  Q_OBJECT

 public:
  explicit PannelloVerifica(QWidget* genitore);

  // The numbers the boxes hold now, and whether each text was read whole;
  // the two discharges may be left empty.
  struct Letture {
    LetturaNumerica portata, portataMinima, velocitaMinima, velocitaMassima, riempimentoMassimo;
    bool portataVuota = true;
    bool portataMinimaVuota = true;
  };
  Letture Leggi() const;
  int SceltaSerie() const;

  // Writes the default limits into their boxes, as the start-up does.
  void ScriviLimitiIniziali();

  // The check and the sizing; without them, the line that says why (none
  // while no design discharge is given or the pipe's own input is not valid).
  void Mostra(const std::optional<Progetto>& progetto, const Separatori& separatori,
              const QString& messaggio = {});

  // The box of one of the check's inputs.
  QLineEdit* Casella(IngressoProgetto ingresso) const;

  // The proposed pipe, while one is shown.
  const std::optional<TuboProposto>& Proposta() const { return proposta_; }

  QLineEdit* TextPortata;
  QLineEdit* TextPortataMinima;
  QLineEdit* TextVelocitaMinima;
  QLineEdit* TextVelocitaMassima;
  QLineEdit* TextRiempimentoMassimo;
  QComboBox* ComboSerie;
  QPushButton* CommandUsaDiametro;
  QPushButton* CommandRete;  // opens a network window

  // What the panel shows now, a line per row, label and value parted by a
  // tab: the check, and the sizing. Empty while nothing is shown.
  QString Risultati() const;
  QString Dimensionamento() const;
  // The line that says why the check is not shown; empty while it is.
  QString Messaggio() const;

 signals:
  void Modificato();   // an input changed: the window recalculates
  void UsaDiametro();  // the user asks for the proposed pipe's diameter
  void ApriRete();     // the user asks for a network window

 private:
  void CreaControlli();
  void CreaRisultati(QGridLayout* griglia, int righe);

  // Plain labels made once and only retexted: rich text laid out anew at
  // every keystroke would cost more than the whole table.
  struct RigaMostrata {
    QLabel* etichetta;
    QLabel* valore;
  };
  std::vector<RigaMostrata> verifica_;
  QLabel* nota_ = nullptr;
  QLabel* messaggio_ = nullptr;
  std::vector<QLabel*> dimensionamento_;
  std::optional<TuboProposto> proposta_;
};
