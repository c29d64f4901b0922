#include "window/pannello_verifica.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "calc/righe_progetto.h"
#include "calc/testo_generale.h"
#include "window/avviso_lettura.h"
#include "window/toolkit.h"

namespace {

constexpr double kPuntiRisultati = 8.4;
constexpr int kLarghezzaCasellaTwips = 1416;
constexpr int kCaratteriSerie = 20;  // "PVC-U SN8 (SDR 34)" whole

constexpr double kCentimetriPerMetro = 100;
// Design, minimum and maximum discharge, the flow, the flow at the minimum
// discharge, three limits.
constexpr int kRigheVerifica = 16;
constexpr int kLineeDimensionamento = 7;

QString Testo(const std::string& testo) {
  return QString::fromStdString(testo);
}

// The smallest diameter and the proposed pipe with its flow and its three
// verdicts, a line each; the limits stand beside, in the check's rows.
std::vector<QString> LineeDimensionamento(const Progetto& p, const Separatori& s) {
  if (!p.dimensionamento) {
    return {};
  }
  const auto numero = [&s](double valore, const char* maschera) {
    return Testo(FormattaMaschera(valore, maschera, s));
  };
  std::vector<QString> linee = {
      "Diametro interno minimo: " + numero(p.dimensionamento->diametroMinimo * 1000, "####0.0") +
      " mm"};
  if (!p.proposta) {
    linee.push_back("Nessuna tubazione della serie basta.");
    return linee;
  }
  const TuboProposto& tubo = *p.proposta;
  linee.push_back("Tubazione proposta: " + Testo(tubo.nome));
  QString diametri = "Ø interno " + numero(tubo.diametroInterno, "####0.0") + " mm";
  if (tubo.diametroEsterno > 0) {
    diametri = "Ø esterno " + numero(tubo.diametroEsterno, "####0.0") + " mm, " + diametri;
  }
  linee.push_back(diametri);
  if (tubo.moto) {
    const MotoDiProgetto& m = *tubo.moto;
    linee.push_back("Riempimento " + numero(m.riempimento, "##0.0") + " %, velocità " +
                    numero(m.velocita * kCentimetriPerMetro, "####.#0") + " cm/sec");
    const auto esito = [](bool rispettato) {
      return QString(rispettato ? "verificata" : "non verificata");
    };
    linee.push_back(QString::fromUtf8("Velocità minima: ") + esito(m.velocitaMinimaRispettata));
    linee.push_back(QString::fromUtf8("Velocità massima: ") + esito(m.velocitaMassimaRispettata));
    linee.push_back("Riempimento massimo: " + esito(m.riempimentoMassimoRispettato));
  }
  return linee;
}

// Retexts a label only when its text changes, and shows it while it has one.
void Imposta(QLabel* label, const QString& testo) {
  if (label->text() != testo) {
    label->setText(testo);
  }
  label->setVisible(!testo.isEmpty());
}

}  // namespace

PannelloVerifica::PannelloVerifica(QWidget* genitore) : QWidget(genitore) {
  CreaControlli();
  for (QLineEdit* casella : {TextPortata, TextPortataMinima, TextVelocitaMinima,
                             TextVelocitaMassima, TextRiempimentoMassimo}) {
    connect(casella, &QLineEdit::textChanged, this, &PannelloVerifica::Modificato);
  }
  connect(ComboSerie, &QComboBox::currentIndexChanged, this, &PannelloVerifica::Modificato);
  connect(CommandUsaDiametro, &QPushButton::clicked, this, &PannelloVerifica::UsaDiametro);
}

void PannelloVerifica::CreaControlli() {
  const QFont etichette = Carattere(kCarattereEtichette, kPuntiEtichette);
  const QFont caselle = Carattere(kCarattereCaselle, kPuntiCaselle);
  auto* griglia = new QGridLayout(this);
  griglia->setContentsMargins(0, 0, 0, 0);
  int riga = 0;
  auto casella = [&](const char* testo) {
    auto* label = new QLabel(QString::fromUtf8(testo), this);
    label->setFont(etichette);
    auto* text = new QLineEdit(this);
    text->setFont(caselle);
    text->setAlignment(Qt::AlignRight);
    text->setFixedWidth(TwipsInPixel(kLarghezzaCasellaTwips, logicalDpiX()));
    label->setBuddy(text);
    griglia->addWidget(label, riga, 0);
    griglia->addWidget(text, riga, 1);
    ++riga;
    return text;
  };
  TextPortata = casella("Portata di progetto l/s");
  TextPortataMinima = casella("Portata minima l/s");
  TextVelocitaMinima = casella("Velocità minima m/s");
  TextVelocitaMassima = casella("Velocità massima m/s");
  TextRiempimentoMassimo = casella("Riempimento massimo %");
  auto* serie = new QLabel("Serie", this);
  serie->setFont(etichette);
  griglia->addWidget(serie, riga++, 0, 1, 2);
  ComboSerie = new QComboBox(this);
  ComboSerie->setFont(caselle);
  for (int scelta = 0; scelta < NumeroSceltePerSerie(); ++scelta) {
    ComboSerie->addItem(QString::fromUtf8(NomeSceltaSerie(scelta)));
  }
  // The longest series' name would widen the inputs' column and push the
  // results out of the panel: the box takes the column's width, its list
  // shows the names whole.
  ComboSerie->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComboSerie->setMinimumContentsLength(kCaratteriSerie);
  ComboSerie->view()->setTextElideMode(Qt::ElideNone);
  ComboSerie->view()->setMinimumWidth(ComboSerie->view()->sizeHintForColumn(0) +
                                      2 * ComboSerie->view()->frameWidth());
  serie->setBuddy(ComboSerie);
  griglia->addWidget(ComboSerie, riga++, 0, 1, 2);
  CommandUsaDiametro = new QPushButton("Usa questo diametro", this);
  CommandUsaDiametro->setAutoDefault(true);
  CommandUsaDiametro->setEnabled(false);
  griglia->addWidget(CommandUsaDiametro, riga++, 0, 1, 2, Qt::AlignLeft);
  griglia->setRowStretch(riga, 1);

  CreaRisultati(griglia, riga);
}

// Two columns beside the inputs: the check's rows, label and value, with the
// note below them; then the sizing's lines.
void PannelloVerifica::CreaRisultati(QGridLayout* griglia, int righe) {
  const QFont carattere = Carattere(kCarattereEtichette, kPuntiRisultati);
  QFont grassetto = carattere;
  grassetto.setBold(true);
  auto* verifica = new QGridLayout;
  verifica->setVerticalSpacing(0);
  auto nuova = [this](const QFont& font, Qt::Alignment allineamento) {
    auto* label = new QLabel(this);
    label->setFont(font);
    label->setAlignment(allineamento | Qt::AlignVCenter);
    label->hide();
    return label;
  };
  messaggio_ = nuova(carattere, Qt::AlignLeft);
  messaggio_->setStyleSheet("color: #b35900");
  verifica->addWidget(messaggio_, 0, 0, 1, 2);
  for (int i = 1; i <= kRigheVerifica; ++i) {
    verifica_.push_back({nuova(carattere, Qt::AlignLeft), nuova(grassetto, Qt::AlignRight)});
    verifica->addWidget(verifica_.back().etichetta, i, 0);
    verifica->addWidget(verifica_.back().valore, i, 1);
  }
  nota_ = nuova(carattere, Qt::AlignLeft);
  nota_->setWordWrap(true);
  nota_->setStyleSheet("color: #b35900");
  verifica->addWidget(nota_, kRigheVerifica + 1, 0, 1, 2);
  verifica->setRowStretch(kRigheVerifica + 2, 1);
  auto* dimensionamento = new QVBoxLayout;
  dimensionamento->setSpacing(0);
  for (int i = 0; i < kLineeDimensionamento; ++i) {
    dimensionamento_.push_back(nuova(i == 1 ? grassetto : carattere, Qt::AlignLeft));
    dimensionamento->addWidget(dimensionamento_.back());
  }
  dimensionamento->addStretch(1);
  // Below the sizing, where it moves none of the calculator's own controls.
  CommandRete = new QPushButton("Rete di fognatura…", this);
  CommandRete->setAutoDefault(true);
  dimensionamento->addWidget(CommandRete, 0, Qt::AlignLeft);
  connect(CommandRete, &QPushButton::clicked, this, &PannelloVerifica::ApriRete);
  griglia->addLayout(verifica, 0, 2, righe + 1, 1);
  griglia->addLayout(dimensionamento, 0, 3, righe + 1, 1);
  // The room a larger window gives goes to the right of everything, so that
  // each value stays beside its label.
  griglia->setColumnStretch(4, 1);
  griglia->setHorizontalSpacing(TwipsInPixel(180, logicalDpiX()));
}

PannelloVerifica::Letture PannelloVerifica::Leggi() const {
  return {LetturaTesto(TextPortata->text()),
          LetturaTesto(TextPortataMinima->text()),
          LetturaTesto(TextVelocitaMinima->text()),
          LetturaTesto(TextVelocitaMassima->text()),
          LetturaTesto(TextRiempimentoMassimo->text()),
          TextPortata->text().trimmed().isEmpty(),
          TextPortataMinima->text().trimmed().isEmpty()};
}

QLineEdit* PannelloVerifica::Casella(IngressoProgetto ingresso) const {
  switch (ingresso) {
    case IngressoProgetto::Portata:
      return TextPortata;
    case IngressoProgetto::PortataMinima:
      return TextPortataMinima;
    case IngressoProgetto::VelocitaMinima:
      return TextVelocitaMinima;
    case IngressoProgetto::VelocitaMassima:
      return TextVelocitaMassima;
    case IngressoProgetto::RiempimentoMassimo:
      return TextRiempimentoMassimo;
  }
  return TextPortata;
}

int PannelloVerifica::SceltaSerie() const {
  return ComboSerie->currentIndex();
}

// The check's own defaults: 0.5 and 4 m/s, 70 %.
void PannelloVerifica::ScriviLimitiIniziali() {
  const DatiVerifica predefiniti;
  const auto scrivi = [](QLineEdit* casella, double valore) {
    casella->setText(QString::fromStdString(TestoGenerale(valore)));
  };
  scrivi(TextVelocitaMinima, predefiniti.velocitaMinima);
  scrivi(TextVelocitaMassima, predefiniti.velocitaMassima);
  scrivi(TextRiempimentoMassimo, predefiniti.riempimentoMassimo);
}

void PannelloVerifica::Mostra(const std::optional<Progetto>& progetto, const Separatori& separatori,
                              const QString& messaggio) {
  proposta_ = progetto ? progetto->proposta : std::nullopt;
  CommandUsaDiametro->setEnabled(proposta_.has_value());
  Imposta(messaggio_, progetto ? QString() : messaggio);
  // Neither the law (the list above names it) nor the sizing (beside).
  const std::vector<RigaProgetto> righe =
      progetto ? RigheVerificaTubo(*progetto, separatori) : std::vector<RigaProgetto>{};
  for (std::size_t i = 0; i < verifica_.size(); ++i) {
    Imposta(verifica_[i].etichetta, i < righe.size() ? Testo(righe[i].etichetta) : QString());
    Imposta(verifica_[i].valore, i < righe.size() ? Testo(righe[i].Testo(separatori)) : QString());
  }
  const std::optional<std::string> nota =
      progetto ? NotaSezionePiena(*progetto, separatori) : std::nullopt;
  Imposta(nota_, nota ? Testo(*nota) : QString());
  const std::vector<QString> linee =
      progetto ? LineeDimensionamento(*progetto, separatori) : std::vector<QString>{};
  for (std::size_t i = 0; i < dimensionamento_.size(); ++i) {
    Imposta(dimensionamento_[i], i < linee.size() ? linee[i] : QString());
  }
}

QString PannelloVerifica::Risultati() const {
  QString testo;
  for (const RigaMostrata& riga : verifica_) {
    if (!riga.etichetta->text().isEmpty()) {
      testo += riga.etichetta->text() + '\t' + riga.valore->text() + '\n';
    }
  }
  return testo + nota_->text();
}

QString PannelloVerifica::Dimensionamento() const {
  QString testo;
  for (const QLabel* linea : dimensionamento_) {
    if (!linea->text().isEmpty()) {
      testo += linea->text() + '\n';
    }
  }
  return testo;
}

QString PannelloVerifica::Messaggio() const {
  return messaggio_->text();
}
