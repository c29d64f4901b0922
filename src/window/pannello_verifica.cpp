#include "window/pannello_verifica.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "calc/righe_progetto.h"
#include "calc/testo_generale.h"
#include "window/toolkit.h"

namespace {

const char* const kCarattereEtichette = "Arial";
constexpr double kPuntiEtichette = 10.2;
const char* const kCarattereCaselle = "MS Sans Serif";
constexpr double kPuntiCaselle = 9.6;
constexpr double kPuntiRisultati = 8.4;
constexpr int kLarghezzaCasellaTwips = 1416;

constexpr double kVelocitaMinima = 0.5;     // m/s, Circ. Min. LL.PP. 11633/1974
constexpr double kVelocitaMassima = 4;      // m/s, the same
constexpr double kRiempimentoMassimo = 70;  // %, a project choice

constexpr double kCentimetriPerMetro = 100;

LetturaNumerica Lettura(const QLineEdit* casella) {
  return LeggiNumero(casella->text().toStdString());
}

QString Html(const std::string& testo) {
  return QString::fromStdString(testo).toHtmlEscaped();
}

// Rows of label and value as a two-column table.
QString Tabella(const std::vector<RigaProgetto>& righe) {
  QString html = "<table cellspacing=0 cellpadding=1>";
  for (const RigaProgetto& riga : righe) {
    html += "<tr><td>" + Html(riga.etichetta) + "</td><td align=right>&nbsp;&nbsp;<b>" +
            Html(riga.valore) + "</b></td></tr>";
  }
  return html + "</table>";
}

// The check's rows the panel shows: neither the law (the list above names
// it) nor the sizing (shown beside).
std::vector<RigaProgetto> RigheVerifica(const Progetto& progetto, const Separatori& separatori) {
  std::vector<RigaProgetto> righe = RigheProgetto(progetto, separatori);
  const auto primaDelDimensionamento = progetto.dimensionamento ? righe.end() - 2 : righe.end();
  return {righe.begin() + 1, primaDelDimensionamento};
}

QString TestoDimensionamento(const Progetto& p, const Separatori& s) {
  if (!p.dimensionamento) {
    return {};
  }
  const auto numero = [&s](double valore, const char* maschera) {
    return Html(FormattaMaschera(valore, maschera, s));
  };
  QString html = "Diametro interno minimo: <b>" +
                 numero(p.dimensionamento->diametroMinimo * 1000, "####0.0") + " mm</b><br>";
  if (!p.proposta) {
    return html + "<b>Nessuna tubazione della serie basta.</b>";
  }
  const TuboProposto& tubo = *p.proposta;
  html += "Tubazione proposta: <b>" + Html(tubo.nome) + "</b><br>";
  if (tubo.diametroEsterno > 0) {
    html += "Ø esterno " + numero(tubo.diametroEsterno, "####0.0") + " mm, ";
  }
  html += "Ø interno <b>" + numero(tubo.diametroInterno, "####0.0") + " mm</b>";
  if (tubo.moto) {
    html += "<br>Riempimento " + numero(tubo.moto->riempimento, "##0.0") + " %, velocità " +
            numero(tubo.moto->velocita * kCentimetriPerMetro, "####.#0") + " cm/sec";
  }
  return html;
}

}  // namespace

PannelloVerifica::PannelloVerifica(QWidget* genitore) : QWidget(genitore) {
  CreaControlli();
  for (QLineEdit* casella :
       {TextPortata, TextVelocitaMinima, TextVelocitaMassima, TextRiempimentoMassimo}) {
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
  serie->setBuddy(ComboSerie);
  griglia->addWidget(ComboSerie, riga++, 0, 1, 2);
  CommandUsaDiametro = new QPushButton("Usa questo diametro", this);
  CommandUsaDiametro->setAutoDefault(true);
  CommandUsaDiametro->setEnabled(false);
  griglia->addWidget(CommandUsaDiametro, riga++, 0, 1, 2, Qt::AlignLeft);
  griglia->setRowStretch(riga, 1);

  const QFont risultati = Carattere(kCarattereEtichette, kPuntiRisultati);
  Risultati = new QLabel(this);
  Dimensionamento = new QLabel(this);
  for (QLabel* label : {Risultati, Dimensionamento}) {
    label->setFont(risultati);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
  }
  griglia->addWidget(Risultati, 0, 2, riga + 1, 1);
  griglia->addWidget(Dimensionamento, 0, 3, riga + 1, 1);
  griglia->setColumnStretch(2, 3);
  griglia->setColumnStretch(3, 2);
  griglia->setHorizontalSpacing(TwipsInPixel(180, logicalDpiX()));
}

PannelloVerifica::Letture PannelloVerifica::Leggi() const {
  return {Lettura(TextPortata), Lettura(TextVelocitaMinima), Lettura(TextVelocitaMassima),
          Lettura(TextRiempimentoMassimo)};
}

int PannelloVerifica::SceltaSerie() const {
  return ComboSerie->currentIndex();
}

void PannelloVerifica::ScriviLimitiIniziali() {
  TextVelocitaMinima->setText(QString::fromStdString(TestoGenerale(kVelocitaMinima)));
  TextVelocitaMassima->setText(QString::fromStdString(TestoGenerale(kVelocitaMassima)));
  TextRiempimentoMassimo->setText(QString::fromStdString(TestoGenerale(kRiempimentoMassimo)));
}

void PannelloVerifica::Mostra(const std::optional<Progetto>& progetto,
                              const Separatori& separatori) {
  proposta_ = progetto ? progetto->proposta : std::nullopt;
  CommandUsaDiametro->setEnabled(proposta_.has_value());
  if (!progetto) {
    Risultati->clear();
    Dimensionamento->clear();
    return;
  }
  QString verifica = Tabella(RigheVerifica(*progetto, separatori));
  if (const std::optional<std::string> nota = NotaSezionePiena(*progetto, separatori)) {
    verifica += "<p style='color:#b35900'>" + Html(*nota) + "</p>";
  }
  Risultati->setText(verifica);
  Dimensionamento->setText(TestoDimensionamento(*progetto, separatori));
}
