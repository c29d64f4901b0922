#include "window/form_principale.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <iterator>
#include <vector>

#include "calc/errori.h"
#include "calc/tabella.h"
#include "calc/testo_generale.h"
#include "calc/valore_numerico.h"
#include "calc/variabili_pubbliche.h"
#include "grid/copia_griglia.h"
#include "grid/modello_griglia.h"
#include "grid/tabella_griglia.h"
#include "report/documento_word.h"
#include "window/casella_combinata.h"
#include "window/grafico_portata.h"
#include "window/scrivi_su_file.h"
#include "window/toolkit.h"

namespace {

const char* const kTitolo = "ZEZU Calcolo della portata di una tubazione a sezione circolare";
constexpr int kLarghezzaTwips = 13164;  // the controls' 7524, then the chart
constexpr int kAltezzaTwips = 6084;
constexpr int kLarghezzaColonnaTwips = 660;
constexpr int kAltezzaRigaTwips = 240;

const char* const kCarattereEtichette = "Arial";
constexpr double kPuntiEtichette = 10.2;
const char* const kCarattereCaselle = "MS Sans Serif";
constexpr double kPuntiCaselle = 9.6;
constexpr double kPuntiGriglia = 7.8;

struct Preimpostazione {
  const char* testo;
  double coeffBazin;
};
constexpr Preimpostazione kPreimpostazioni[] = {
    {"0.18: Tubaz. Ø >400 mm, acqua limpida", 0.18},
    {"0.23: Tubaz. Ø <400 mm, acqua non limpida", 0.23},
    {"0.36: acqua torbida, tubazioni incrostate, depositi", 0.36},
};
constexpr int kNumeroPreimpostazioni = static_cast<int>(std::size(kPreimpostazioni));

const char* const kNomeFileIniziale = "CIRCOLARE";
const char* const kNomeFileVuoto = "INGLESE";
const char* const kTabellaVuota =
    "La tabella è vuota: con i dati inseriti non si può calcolare.\n"
    "Nessun file è stato scritto.";

double Valore(const QString& testo) {
  return ValoreNumerico(testo.toStdString());
}

void ScriviNumero(QLineEdit* casella, double numero) {
  casella->setText(QString::fromStdString(TestoGenerale(numero)));
}

Separatori SeparatoriDelSistema() {
  const QLocale locale = QLocale::system();
  return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

}  // namespace

FormPrincipale::FormPrincipale(QWidget* genitore)
    : QWidget(genitore), separatori_(SeparatoriDelSistema()) {
  setWindowTitle(QString::fromUtf8(kTitolo));
  setFixedSize(RettangoloTwips(*this, 0, 0, kLarghezzaTwips, kAltezzaTwips).size());
  CreaControlli();
  ImpostaGriglia();
  ImpostaOrdineTab();
  CollegaEventi();
}

// The cell store goes before the child widgets: the view must lose its model
// first, or closing the window would read the store after its end.
FormPrincipale::~FormPrincipale() {
  delete modello_;
}

void FormPrincipale::CreaControlli() {
  const QFont etichette = Carattere(kCarattereEtichette, kPuntiEtichette);
  const QFont caselle = Carattere(kCarattereCaselle, kPuntiCaselle);
  auto etichetta = [&](const char* testo, int sinistra, int alto, int larghezza, int altezza) {
    auto* label = new QLabel(QString::fromUtf8(testo), this);
    label->setFont(etichette);
    label->setGeometry(RettangoloTwips(*this, sinistra, alto, larghezza, altezza));
    return label;
  };
  auto casella = [&](int alto, Qt::Alignment allineamento) {
    auto* text = new QLineEdit(this);
    text->setFont(caselle);
    text->setAlignment(allineamento);
    text->setGeometry(RettangoloTwips(*this, 3396, alto, 1416, 360));
    return text;
  };
  auto pulsante = [&](const char* testo, int sinistra) {
    auto* command = new QPushButton(QString::fromUtf8(testo), this);
    command->setGeometry(RettangoloTwips(*this, sinistra, 5280, 1692, 492));
    return command;
  };
  Label1 = etichetta("Diametro Ø mm", 756, 240, 2532, 372);
  Text1 = casella(252, Qt::AlignRight);
  Label2 = etichetta("Pendenza m/m", 756, 600, 1812, 372);
  Text2 = casella(600, Qt::AlignRight);
  Label3 = etichetta("Coeff. scabrezza Bazin", 756, 960, 2292, 252);
  Combo1 = new CasellaCombinata(this);
  Combo1->setGeometry(RettangoloTwips(*this, 3396, 960, 3612, 288));
  Label4 = etichetta("Incremento altezza mm", 756, 1320, 2292, 372);
  Text3 = casella(1272, Qt::AlignRight);
  Label5 = etichetta("Nome file", 756, 1680, 2292, 252);
  Text5 = casella(1632, Qt::AlignHCenter);
  griglia1 = new QTableView(this);
  griglia1->setGeometry(RettangoloTwips(*this, 396, 2160, 6732, 2892));
  Command3 = pulsante("Documento Word", 1116);
  Command4 = pulsante("Scrivi su file", 2916);
  Command2 = pulsante("Esci", 4716);
  grafico = new GraficoPortata(this);
  grafico->setFocusPolicy(Qt::NoFocus);
  grafico->setGeometry(RettangoloTwips(*this, 7524, 240, 5400, 4812));
}

void FormPrincipale::ImpostaGriglia() {
  modello_ = new ModelloGriglia(celle_, this);
  griglia1->setModel(modello_);
  const QFont carattere = Carattere(kCarattereCaselle, kPuntiGriglia);
  griglia1->setFont(carattere);
  // The headers take the application's font otherwise, not the grid's.
  griglia1->horizontalHeader()->setFont(carattere);
  griglia1->verticalHeader()->setFont(carattere);
  griglia1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  griglia1->setTabKeyNavigation(false);
  griglia1->setWordWrap(false);
  griglia1->setCornerButtonEnabled(false);
  griglia1->setTextElideMode(Qt::ElideNone);  // an elided number would misread
  const int larghezzaColonna = TwipsInPixel(kLarghezzaColonnaTwips, logicalDpiX());
  QHeaderView* intestazioni = griglia1->horizontalHeader();
  intestazioni->setSectionResizeMode(QHeaderView::Fixed);
  intestazioni->setDefaultSectionSize(larghezzaColonna);
  QHeaderView* etichette = griglia1->verticalHeader();
  etichette->setSectionResizeMode(QHeaderView::Fixed);
  etichette->setDefaultSectionSize(TwipsInPixel(kAltezzaRigaTwips, logicalDpiY()));
  etichette->setFixedWidth(larghezzaColonna);  // room for "Max V" and "Max Q"
  auto* copia = new QAction(griglia1);
  copia->setShortcut(QKeySequence::Copy);
  copia->setShortcutContext(Qt::WidgetShortcut);
  griglia1->addAction(copia);
  connect(copia, &QAction::triggered, this, &FormPrincipale::CopiaSelezione);
}

void FormPrincipale::AdattaColonne() {
  // Wide enough for the headings, once: later tables never move the columns
  // under the user's eyes.
  QHeaderView* intestazioni = griglia1->horizontalHeader();
  for (int colonna = 0; colonna < modello_->columnCount(); ++colonna) {
    intestazioni->resizeSection(colonna, std::max(intestazioni->defaultSectionSize(),
                                                  intestazioni->sectionSizeHint(colonna)));
  }
}

void FormPrincipale::ImpostaOrdineTab() {
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5}) {
    label->setFocusPolicy(Qt::NoFocus);
  }
  QWidget* ordine[] = {griglia1, Command4, Command3, Command2, Text1, Text2, Combo1, Text3, Text5};
  for (std::size_t i = 1; i < std::size(ordine); ++i) {
    setTabOrder(ordine[i - 1], ordine[i]);
  }
}

void FormPrincipale::CollegaEventi() {
  connect(Text1, &QLineEdit::textChanged, this, &FormPrincipale::Text1_Change);
  connect(Text2, &QLineEdit::textChanged, this, &FormPrincipale::Text2_Change);
  connect(Text3, &QLineEdit::textChanged, this, &FormPrincipale::Text3_Change);
  connect(Combo1, &CasellaCombinata::Change, this, &FormPrincipale::Combo1_Change);
  connect(Combo1, &CasellaCombinata::Click, this, &FormPrincipale::Combo1_Click);
  connect(Command2, &QPushButton::clicked, this, &FormPrincipale::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &FormPrincipale::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &FormPrincipale::Command4_Click);
}

void FormPrincipale::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  // The start-up runs once per run: coming back to the window later must
  // not append the presets again nor overwrite what the user typed.
  if (!attivata_) {
    attivata_ = true;
    griglia1->setFocus();
    Form_Activate();
    AdattaColonne();
  }
}

template <typename Azione>
void FormPrincipale::GestisciEvento(Azione azione) {
  try {
    azione();
  } catch (const ErroreEsecuzione&) {
    SvuotaDopoGuasto();
  }
}

void FormPrincipale::SvuotaDopoGuasto() {
  try {
    PreparaGriglia();
  } catch (const ErroreEsecuzione&) {
    // Nothing more can be done for this event; the next one tries again.
  }
}

void FormPrincipale::Form_Activate() {
  GestisciEvento([this] {
    ScriviNumero(Text1, 200);
    ScriviNumero(Text2, 0.01);
    ScriviNumero(Text3, 100);
    Text5->setText(kNomeFileIniziale);
    for (const Preimpostazione& preimpostazione : kPreimpostazioni) {
      Combo1->AddItem(QString::fromUtf8(preimpostazione.testo));
    }
    Combo1->SetListIndex(0);
    Ricalcola();
  });
}

void FormPrincipale::Text1_Change() {
  GestisciEvento([this] {
    if (!(Valore(Text1->text()) > 0)) {
      Text1->setText(QString());
      PreparaGriglia();
    }
    Ricalcola();
  });
}

void FormPrincipale::Text2_Change() {
  GestisciEvento([this] { Ricalcola(); });
}

void FormPrincipale::Text3_Change() {
  GestisciEvento([this] { Ricalcola(); });
}

void FormPrincipale::Combo1_Change() {
  GestisciEvento([this] { Ricalcola(); });
}

void FormPrincipale::Combo1_Click() {
  GestisciEvento([this] { Ricalcola(); });
}

void FormPrincipale::Command2_Click() {
  close();
}

void FormPrincipale::CopiaSelezione() {
  const QItemSelectionModel* selezione = griglia1->selectionModel();
  std::vector<CellaGriglia> celle;
  bool righeIntere = true;
  for (const QModelIndex& indice : selezione->selectedIndexes()) {
    // The view's body starts below the heading rows and right of the labels.
    celle.push_back({indice.row() + CelleGriglia::kRigheFisse, indice.column() + 1});
    righeIntere = righeIntere && selezione->isRowSelected(indice.row());
  }
  if (!celle.empty()) {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(TestoCopiato(celle_, celle, righeIntere)));
  }
}

void FormPrincipale::Command4_Click() {
  // A blank table has nothing to keep; the file would only mislead.
  if (!TabellaMostrata(celle_)) {
    MostraMessaggio(this, QString::fromUtf8(kTabellaVuota));
    return;
  }
  ScriviTabellaSuFile(this, Text5->text(), separatori_);
}

void FormPrincipale::Command3_Click() {
  VariabiliPubbliche& v = Stato();
  v.NomeFile = Text5->text().toStdString();
  if (v.NomeFile.empty()) {
    Text5->setText(kNomeFileVuoto);
    v.NomeFile = kNomeFileVuoto;
  }
  // No recalculation: the report shows the table the last one left.
  const std::string errore = DocumentoWord(separatori_);
  if (!errore.empty()) {
    MostraMessaggio(this, QString::fromStdString(errore));
  }
}

void FormPrincipale::Ricalcola() {
  VariabiliPubbliche& v = Stato();
  // The list position, read anew for each test, decides the coefficient.
  if (Combo1->ListIndex() == -1) {
    v.CoeffBazin = Valore(Combo1->Text());
  }
  for (int posizione = 0; posizione < kNumeroPreimpostazioni; ++posizione) {
    if (Combo1->ListIndex() == posizione) {
      v.CoeffBazin = kPreimpostazioni[posizione].coeffBazin;
    }
  }
  v.Diametro = Valore(Text1->text());
  v.Pendenza = Valore(Text2->text());
  v.IncrementoAltezza = Valore(Text3->text());
  v.NomeFile = Text5->text().toStdString();
  if (v.IncrementoAltezza > v.Diametro) {
    v.IncrementoAltezza = v.Diametro;
    ScriviNumero(Text3, v.IncrementoAltezza);  // runs Ricalcola nested
  }
  if (v.Diametro / 100 > v.IncrementoAltezza) {
    PreparaGriglia();
    return;
  }
  if (v.Diametro > 0 && v.Pendenza > 0 && v.IncrementoAltezza > 0 && v.CoeffBazin > 0) {
    PreparaGriglia();
    CalcolaTabella([this] {
      RiempiGriglia(celle_, separatori_);
      grafico->Mostra();
    });
    return;
  }
  PreparaGriglia();
}

void FormPrincipale::PreparaGriglia() {
  ::PreparaGriglia(celle_);
  grafico->Svuota();
}
