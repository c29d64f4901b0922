#include "window/form_principale.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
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
#include "calc/progetto.h"
#include "calc/tabella.h"
#include "calc/testo_generale.h"
#include "calc/valore_numerico.h"
#include "calc/variabili_pubbliche.h"
#include "grid/copia_griglia.h"
#include "grid/modello_griglia.h"
#include "grid/tabella_griglia.h"
#include "hydraulics/formule.h"
#include "report/documento_word.h"
#include "window/avviso_lettura.h"
#include "window/casella_combinata.h"
#include "window/grafico_portata.h"
#include "window/pannello_verifica.h"
#include "window/scrivi_su_file.h"
#include "window/toolkit.h"

namespace {

const char* const kTitolo = "ZEZU Calcolo della portata di una tubazione a sezione circolare";
constexpr int kLarghezzaTwips = 13164;  // the controls' 7524, then the chart
constexpr int kAltezzaTwips = 9600;     // the controls' 6084, then the panel below
constexpr int kLarghezzaColonnaTwips = 660;
constexpr int kAltezzaRigaTwips = 240;
constexpr int kAltoPulsantiTwips = 5280;
constexpr int kAltoPannelloTwips = 5940;

constexpr double kPuntiGriglia = 7.8;

const char* const kNomeFileIniziale = "CIRCOLARE";
const char* const kNomeFileVuoto = "INGLESE";
const char* const kDiametroNonScritto =
    "Il diametro proposto non si può scrivere esattamente nella casella del diametro: "
    "resta quello digitato.";
const char* const kTabellaVuota =
    "La tabella è vuota: con i dati inseriti non si può calcolare.\n"
    "Nessun file è stato scritto.";

double Valore(const QString& testo) {
  return ValoreNumerico(testo.toStdString());
}

void ScriviNumero(QLineEdit* casella, double numero) {
  casella->setText(QString::fromStdString(TestoGenerale(numero)));
}

// The law the list shows now.
Formula FormulaScelta(const QComboBox* combo) {
  const std::span<const LeggeResistenza> leggi = LeggiResistenza();
  const auto posizione = static_cast<std::size_t>(std::max(0, combo->currentIndex()));
  return leggi[std::min(posizione, leggi.size() - 1)].formula;
}

// Writes the number into the box, as the user would type it; false, and
// nothing written, when its text would not read back as the number.
bool ScriviNumeroEsatto(QLineEdit* casella, double numero) {
  const std::string testo = TestoGenerale(numero);
  const LetturaNumerica letto = LeggiNumero(testo);
  if (!letto.intero || letto.valore != numero) {
    return false;
  }
  casella->setText(QString::fromStdString(testo));
  return true;
}

Separatori SeparatoriDelSistema() {
  const QLocale locale = QLocale::system();
  return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

std::function<void()>& AperturaRete() {
  static std::function<void()> apri;
  return apri;
}

}  // namespace

void FormPrincipale::ImpostaApriRete(std::function<void()> apri) {
  AperturaRete() = std::move(apri);
}

FormPrincipale::FormPrincipale(QWidget* genitore)
    : QWidget(genitore), separatori_(SeparatoriDelSistema()) {
  setWindowTitle(QString::fromUtf8(kTitolo));
  // It opens at its designed size and may grow, never shrink below it.
  const QSize progetto = RettangoloTwips(*this, 0, 0, kLarghezzaTwips, kAltezzaTwips).size();
  setMinimumSize(progetto);
  resize(progetto);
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
    command->setGeometry(RettangoloTwips(*this, sinistra, kAltoPulsantiTwips, 1692, 492));
    command->setAutoDefault(true);  // Return presses the focused button, as Space does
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
  Command3 = pulsante("Documento Word", 1116);
  Command4 = pulsante("Scrivi su file", 2916);
  Command2 = pulsante("Esci", 4716);
  LabelFormula = etichetta("Formula", 7524, 960, 1000, 288);
  ComboFormula = new QComboBox(this);
  ComboFormula->setFont(caselle);
  for (const LeggeResistenza& legge : LeggiResistenza()) {
    ComboFormula->addItem(QString::fromUtf8(legge.nome));
  }
  ComboFormula->setGeometry(RettangoloTwips(*this, 8640, 960, 2880, 288));
  LabelFormula->setBuddy(ComboFormula);
  grafico = new GraficoPortata(this);
  grafico->setFocusPolicy(Qt::NoFocus);
  pannello = new PannelloVerifica(this);
  DisponiControlli();
}

// The grid takes the height the window gains and the chart takes both the
// width and the height; the buttons stay under the grid, the inputs where
// they are.
void FormPrincipale::DisponiControlli() {
  const QSize progetto = minimumSize();
  const int aggiuntaX = std::max(0, width() - progetto.width());
  const int aggiuntaY = std::max(0, height() - progetto.height());
  griglia1->setGeometry(RettangoloTwips(*this, 396, 2160, 6732, 2892).adjusted(0, 0, 0, aggiuntaY));
  grafico->setGeometry(
      RettangoloTwips(*this, 7524, 1440, 5400, 4332).adjusted(0, 0, aggiuntaX, aggiuntaY));
  pannello->setGeometry(RettangoloTwips(*this, 396, kAltoPannelloTwips, 12528, 3420)
                            .adjusted(0, aggiuntaY, aggiuntaX, aggiuntaY));
  const int altoPulsanti = TwipsInPixel(kAltoPulsantiTwips, logicalDpiY()) + aggiuntaY;
  for (QPushButton* command : {Command3, Command4, Command2}) {
    command->move(command->x(), altoPulsanti);
  }
}

void FormPrincipale::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  if (grafico != nullptr) {  // once the controls exist
    DisponiControlli();
  }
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
  QWidget* ordine[] = {griglia1,
                       Command4,
                       Command3,
                       Command2,
                       Text1,
                       Text2,
                       Combo1,
                       Text3,
                       Text5,
                       ComboFormula,
                       pannello->TextPortata,
                       pannello->TextPortataMinima,
                       pannello->TextVelocitaMinima,
                       pannello->TextVelocitaMassima,
                       pannello->TextRiempimentoMassimo,
                       pannello->ComboSerie,
                       pannello->CommandUsaDiametro,
                       pannello->CommandRete,
                       griglia1};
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
  connect(ComboFormula, &QComboBox::currentIndexChanged, this, &FormPrincipale::ComboFormula_Click);
  connect(pannello, &PannelloVerifica::Modificato, this,
          [this] { GestisciEvento([this] { Ricalcola(); }); });
  connect(pannello, &PannelloVerifica::UsaDiametro, this,
          &FormPrincipale::CommandUsaDiametro_Click);
  connect(pannello, &PannelloVerifica::ApriRete, this, [] {
    if (AperturaRete()) {
      AperturaRete()();
    }
  });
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
    pannello->ScriviLimitiIniziali();
    const LeggeResistenza& legge = Legge(FormulaScelta(ComboFormula));
    for (const Preimpostazione& preimpostazione : legge.preimpostazioni) {
      Combo1->AddItem(QString::fromUtf8(preimpostazione.testo));
    }
    Combo1->SetListIndex(static_cast<int>(legge.predefinita));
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

// Another law: its coefficient's label and presets, its typical one for
// sewers in service selected, as the start-up does for Bazin; the selection
// recomputes.
void FormPrincipale::ComboFormula_Click() {
  GestisciEvento([this] {
    const LeggeResistenza& legge = Legge(FormulaScelta(ComboFormula));
    Label3->setText(QString::fromUtf8(legge.etichetta));
    Combo1->Clear();
    for (const Preimpostazione& preimpostazione : legge.preimpostazioni) {
      Combo1->AddItem(QString::fromUtf8(preimpostazione.testo));
    }
    Combo1->SetListIndex(static_cast<int>(legge.predefinita));
  });
}

// The proposed pipe's internal diameter goes into the diameter box as if
// typed there, and everything follows from it.
void FormPrincipale::CommandUsaDiametro_Click() {
  const std::optional<TuboProposto>& proposta = pannello->Proposta();
  if (proposta && !ScriviNumeroEsatto(Text1, proposta->diametroInterno)) {
    MostraMessaggio(this, QString::fromUtf8(kDiametroNonScritto));
  }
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
  v.Formula = FormulaScelta(ComboFormula);
  const std::span<const Preimpostazione> preimpostazioni = Legge(v.Formula).preimpostazioni;
  // The list position, read anew for each test, decides the coefficient.
  QStringList noteCoefficiente;
  if (Combo1->ListIndex() == -1) {
    const LetturaNumerica coefficiente = LetturaTesto(Combo1->Text());
    v.CoeffBazin = coefficiente.valore;
    noteCoefficiente = NoteLettura(coefficiente);
  }
  for (std::size_t posizione = 0; posizione < preimpostazioni.size(); ++posizione) {
    if (Combo1->ListIndex() == static_cast<int>(posizione)) {
      v.CoeffBazin = preimpostazioni[posizione].valore;
    }
  }
  const LetturaNumerica diametro = LetturaTesto(Text1->text());
  const LetturaNumerica pendenza = LetturaTesto(Text2->text());
  const LetturaNumerica incremento = LetturaTesto(Text3->text());
  v.Diametro = diametro.valore;
  v.Pendenza = pendenza.valore;
  v.IncrementoAltezza = incremento.valore;
  v.NomeFile = Text5->text().toStdString();
  QStringList noteIncremento = NoteLettura(incremento);
  // The limit holds for the computation only: the box keeps what the user
  // typed, which counts again once the diameter grows back.
  if (v.IncrementoAltezza > v.Diametro) {
    v.IncrementoAltezza = v.Diametro;
    if (v.Diametro > 0) {
      noteIncremento.append(NotaIncrementoLimitato(v.Diametro));
    }
  }
  SegnalaCasella(Combo1, noteCoefficiente);
  SegnalaCasella(Text1, NoteLettura(diametro));
  SegnalaCasella(Text2, NoteLettura(pendenza));
  SegnalaCasella(Text3, noteIncremento);
  // The check first: it needs no table, and a fault in the table leaves it.
  const std::optional<Progetto> progetto = MostraProgetto(LeggiProgetto());
  const bool tabella = !(v.Diametro / 100 > v.IncrementoAltezza) && v.Diametro > 0 &&
                       v.Pendenza > 0 && v.IncrementoAltezza > 0 && v.CoeffBazin > 0;
  if (!tabella) {
    PreparaGriglia();
    return;
  }
  // Only the grid's frame: the chart and the panel are redrawn over what
  // they show, not emptied first at every keystroke.
  ::PreparaGriglia(celle_);
  CalcolaTabella([this] { RiempiGriglia(celle_, separatori_); });
  // Kept with the table for the report and files.
  v.ProgettoCalcolato = progetto;
  grafico->Mostra(progetto);
}

// The panel's inputs, their marks, and the first of them the check cannot
// use. None of this depends on the table: the check needs no depth step.
FormPrincipale::DatiProgettoLetti FormPrincipale::LeggiProgetto() {
  const VariabiliPubbliche& v = Stato();
  const PannelloVerifica::Letture l = pannello->Leggi();
  DatiProgettoLetti letti;
  letti.richiesto = !l.portataVuota;
  letti.dati = DatiVerifica{v.Formula,
                            v.CoeffBazin,
                            v.Diametro,
                            v.Pendenza,
                            l.portata.valore,
                            l.velocitaMinima.valore,
                            l.velocitaMassima.valore,
                            l.riempimentoMassimo.valore};
  if (!l.portataMinimaVuota) {
    letti.portataMinima = l.portataMinima.valore;
  }
  if (letti.richiesto) {
    letti.errore = ErroreDatiProgetto(letti.dati, letti.portataMinima);
  }
  const std::pair<IngressoProgetto, const LetturaNumerica*> letture[] = {
      {IngressoProgetto::Portata, &l.portata},
      {IngressoProgetto::PortataMinima, &l.portataMinima},
      {IngressoProgetto::VelocitaMinima, &l.velocitaMinima},
      {IngressoProgetto::VelocitaMassima, &l.velocitaMassima},
      {IngressoProgetto::RiempimentoMassimo, &l.riempimentoMassimo}};
  for (const auto& [ingresso, lettura] : letture) {
    QStringList note = NoteLettura(*lettura);
    if (letti.errore && letti.errore->ingresso == ingresso) {
      note.prepend(QString::fromUtf8(letti.errore->testo));
    }
    SegnalaCasella(pannello->Casella(ingresso), note);
  }
  return letti;
}

// The check and the sizing whenever their own inputs are valid, whether the
// table is shown or not; otherwise the line that says why.
std::optional<Progetto> FormPrincipale::MostraProgetto(const DatiProgettoLetti& letti) {
  std::optional<Progetto> progetto;
  if (letti.richiesto && !letti.errore) {
    progetto = CalcolaProgetto(letti.dati, pannello->SceltaSerie(), letti.portataMinima);
  }
  pannello->Mostra(progetto, separatori_,
                   letti.errore ? QString::fromUtf8(letti.errore->testo) : QString());
  return progetto;
}

// The blank table: the grid's frame and empty axes. The panel shows what
// its own inputs give.
void FormPrincipale::PreparaGriglia() {
  ::PreparaGriglia(celle_);
  grafico->Svuota();
}
