#include "network_window/finestra_rete.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <map>
#include <set>

#include "network/geopackage.h"
#include "network/parametri.h"
#include "network/progetto_rete.h"
#include "network_window/apri_calcolatore.h"
#include "network_window/documento_rete.h"
#include "network_window/esporta_risultati.h"
#include "network_window/form_parametri.h"
#include "network_window/importa_csv.h"
#include "network_window/modello_foglio.h"
#include "network_window/tabella_rete.h"
#include "window/form_principale.h"
#include "window/scrivi_su_file.h"

namespace {

const char* const kTitolo = "ZEZU Rete di fognatura";
const char* const kSenzaNome = "Senza nome";
const char* const kFiltroProgetto = "Progetto di rete GeoPackage (*.gpkg)";
const char* const kChiaveRecenti = "rete/recenti";
constexpr int kRecenti = 8;
constexpr int kLarghezza = 1280;
constexpr int kAltezza = 800;
constexpr int kAltezzaMessaggi = 90;
// Where the item of a message keeps the cell or parameter it names.
constexpr int kRuoloTabella = Qt::UserRole;
constexpr int kRuoloRiga = Qt::UserRole + 1;
constexpr int kRuoloColonna = Qt::UserRole + 2;
constexpr int kRuoloChiave = Qt::UserRole + 3;

QString Da(const std::string& testo) {
  return QString::fromStdString(testo);
}

char SeparatoreDecimale() {
  return QLocale().decimalPoint().front().toLatin1();
}

Separatori SeparatoriLocali() {
  const QLocale locale;
  return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

// A new project: no manholes, no reaches, the core's defaults in the form.
FoglioRete FoglioNuovo() {
  Rete rete;
  rete.parametri = TestiDi(ParametriRete{});
  return FoglioDi(rete, SeparatoreDecimale());
}

// The lines of a tab-separated block as a spreadsheet copies it: the last
// line break ends the block, it does not add an empty row.
std::vector<std::vector<std::string>> Blocco(QString testo) {
  testo.remove('\r');
  if (testo.endsWith('\n')) {
    testo.chop(1);
  }
  std::vector<std::vector<std::string>> blocco;
  for (const QString& linea : testo.split('\n')) {
    std::vector<std::string> celle;
    for (const QString& cella : linea.split('\t')) {
      celle.push_back(cella.trimmed().toStdString());
    }
    blocco.push_back(std::move(celle));
  }
  return blocco;
}

QString NomeCella(Tabella tabella, int riga, int colonna) {
  return QString("%1, riga %2, %3")
      .arg(tabella == Tabella::Pozzetti ? "Pozzetti" : "Tratti")
      .arg(riga + 1)
      .arg(QString::fromUtf8(ColonneIngresso(tabella)[colonna].titolo));
}

}  // namespace

FinestraRete::FinestraRete(QWidget* genitore)
    : QMainWindow(genitore), documento_(new DocumentoRete(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kLarghezza, kAltezza);
  CreaTabelle();
  CreaMessaggi();
  CreaMenu();
  stato_ = new QLabel(this);
  statusBar()->addWidget(stato_, 1);
  connect(documento_, &DocumentoRete::Ricalcolato, this, &FinestraRete::Ricalcolato);
  connect(documento_->Pila(), &QUndoStack::cleanChanged, this, &FinestraRete::AggiornaTitolo);
  // The menu's edits act on the table the user was last in.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
    for (TabellaRete* vista : {pozzetti_, tratti_}) {
      if (ora != nullptr && (ora == vista || vista->isAncestorOf(ora))) {
        ultimaTabella_ = vista;
      }
    }
  });
  Carica(FoglioNuovo(), QString());
}

TabellaRete* FinestraRete::CreaTabella(Tabella tabella) {
  auto* vista = new TabellaRete(this);
  ModelloFoglio* modello = documento_->Modello(tabella);
  vista->setModel(modello);
  vista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  vista->ImpostaAltezzaRighe(vista->fontMetrics().height() + 6);
  vista->horizontalHeader()->setDefaultSectionSize(96);
  connect(modello, &ModelloFoglio::Modifica, this,
          [this, tabella](int riga, int colonna, const std::string& testo) {
            Modifica(tabella, riga, colonna, testo);
          });
  auto* cancella = new QAction(vista);
  cancella->setShortcut(QKeySequence::Delete);
  cancella->setShortcutContext(Qt::WidgetShortcut);
  vista->addAction(cancella);
  connect(cancella, &QAction::triggered, this, &FinestraRete::Cancella);
  return vista;
}

void FinestraRete::CreaTabelle() {
  pozzetti_ = CreaTabella(Tabella::Pozzetti);
  tratti_ = CreaTabella(Tabella::Tratti);
  connect(tratti_, &TabellaRete::MenuContestuale, this, &FinestraRete::MenuTratto);
  parametri_ = new FormParametri(*documento_, this);
  const auto area = [this](const char* titolo, QWidget* contenuto) {
    auto* riquadro = new QWidget(this);
    auto* colonna = new QVBoxLayout(riquadro);
    colonna->setContentsMargins(2, 2, 2, 2);
    auto* etichetta = new QLabel(QString("<b>%1</b>").arg(titolo), riquadro);
    etichetta->setBuddy(contenuto);
    colonna->addWidget(etichetta);
    colonna->addWidget(contenuto, 1);
    return riquadro;
  };
  auto* scorrimento = new QScrollArea(this);
  scorrimento->setWidget(parametri_);
  scorrimento->setWidgetResizable(true);
  auto* tabelle = new QSplitter(Qt::Vertical, this);
  tabelle->addWidget(area("Pozzetti", pozzetti_));
  tabelle->addWidget(area("Tratti", tratti_));
  tabelle->setStretchFactor(1, 2);
  auto* centro = new QSplitter(Qt::Horizontal, this);
  centro->addWidget(tabelle);
  centro->addWidget(area("Parametri", scorrimento));
  centro->setStretchFactor(0, 3);
  centro->setStretchFactor(1, 1);
  setCentralWidget(centro);
}

void FinestraRete::CreaMessaggi() {
  auto* pannello = new QDockWidget(tr("Messaggi"), this);
  pannello->setObjectName("Messaggi");
  messaggi_ = new QListWidget(pannello);
  pannello->setWidget(messaggi_);
  addDockWidget(Qt::BottomDockWidgetArea, pannello);
  // A few lines: the tables keep the room.
  resizeDocks({pannello}, {kAltezzaMessaggi}, Qt::Vertical);
  connect(messaggi_, &QListWidget::itemDoubleClicked, this, &FinestraRete::VaiAlMessaggio);
}

void FinestraRete::CreaMenu() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&Nuovo"), QKeySequence::New, this, &FinestraRete::Nuovo);
  file->addAction(tr("&Apri…"), QKeySequence::Open, this, &FinestraRete::Apri);
  recenti_ = file->addMenu(tr("Apri &recenti"));
  connect(recenti_, &QMenu::aboutToShow, this, &FinestraRete::MostraRecenti);
  file->addAction(tr("Apri &esempio"), this, &FinestraRete::ApriEsempio);
  file->addSeparator();
  file->addAction(tr("&Salva"), QKeySequence::Save, this, &FinestraRete::Salva);
  file->addAction(tr("Salva &con nome…"), QKeySequence::SaveAs, this, &FinestraRete::SalvaConNome);
  file->addSeparator();
  file->addAction(tr("&Importa da CSV…"), this, &FinestraRete::ImportaDaCsv);
  file->addAction(tr("Esporta &risultati CSV…"), this, &FinestraRete::EsportaCsv);
  file->addSeparator();
  file->addAction(tr("&Esci"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* modifica = menuBar()->addMenu(tr("&Modifica"));
  QAction* annulla = documento_->Pila()->createUndoAction(this, tr("&Annulla"));
  annulla->setShortcuts(QKeySequence::Undo);
  QAction* ripeti = documento_->Pila()->createRedoAction(this, tr("&Ripeti"));
  ripeti->setShortcuts(QKeySequence::Redo);
  modifica->addAction(annulla);
  modifica->addAction(ripeti);
  modifica->addSeparator();
  modifica->addAction(tr("&Taglia"), QKeySequence::Cut, this, &FinestraRete::Taglia);
  modifica->addAction(tr("&Copia"), QKeySequence::Copy, this, &FinestraRete::Copia);
  modifica->addAction(tr("I&ncolla"), QKeySequence::Paste, this, &FinestraRete::Incolla);
  modifica->addSeparator();
  modifica->addAction(tr("&Inserisci righe"), QKeySequence(Qt::CTRL | Qt::Key_Plus), this,
                      &FinestraRete::InserisciRighe);
  modifica->addAction(tr("&Elimina righe"), QKeySequence(Qt::CTRL | Qt::Key_Minus), this,
                      &FinestraRete::EliminaRighe);

  QMenu* aiuto = menuBar()->addMenu(tr("&Aiuto"));
  aiuto->addAction(tr("&Informazioni"), this, &FinestraRete::Informazioni);
}

// ---- The document in the window

void FinestraRete::Carica(FoglioRete foglio, const QString& percorso) {
  percorso_ = percorso;
  documento_->Sostituisci(std::move(foglio));
  // Wide enough for what a project shows when it opens; later edits never
  // move the columns under the user's eyes.
  for (TabellaRete* vista : {pozzetti_, tratti_}) {
    vista->resizeColumnsToContents();
  }
  AggiornaTitolo();
}

void FinestraRete::AggiornaTitolo() {
  const QString nome =
      percorso_.isEmpty() ? QString(kSenzaNome) : QFileInfo(percorso_).completeBaseName();
  setWindowTitle(QString("%1 — %2[*]").arg(kTitolo, nome));
  setWindowModified(!documento_->Pila()->isClean());
}

void FinestraRete::Ricalcolato() {
  MostraStato();
  MostraMessaggi();
}

// The reaches by outcome, and the design discharge at each outlet: the sum
// of the reaches that end there.
void FinestraRete::MostraStato() {
  const FoglioRete& foglio = documento_->Foglio();
  const std::vector<RisultatoTratto>& risultati = documento_->Calcolo().risultati.tratti;
  int verificati = 0, segnalati = 0, errori = 0;
  std::set<std::string> monte;
  for (const RigaFoglio& tratto : foglio.tratti) {
    monte.insert(tratto[kColonnaMonte]);
  }
  std::vector<std::string> sbocchi;
  std::map<std::string, double> portate;
  for (std::size_t i = 0; i < risultati.size() && i < foglio.tratti.size(); ++i) {
    const RisultatoTratto& r = risultati[i];
    if (r.nonCalcolato) {
      ++errori;
    } else if (r.segnalazioni.empty()) {
      ++verificati;
    } else {
      ++segnalati;
    }
    const std::string& valle = foglio.tratti[i][kColonnaValle];
    if (monte.count(valle) == 0 && r.portataProgetto) {
      if (portate.count(valle) == 0) {
        sbocchi.push_back(valle);
      }
      portate[valle] += *r.portataProgetto;
    }
  }
  QString testo = tr("%1 tratti: %2 verificati, %3 con segnalazioni, %4 non calcolati")
                      .arg(foglio.tratti.size())
                      .arg(verificati)
                      .arg(segnalati)
                      .arg(errori);
  const QLocale locale;
  for (const std::string& sbocco : sbocchi) {
    testo +=
        tr(" · allo sbocco %1: %2 l/s").arg(Da(sbocco), locale.toString(portate[sbocco], 'f', 1));
  }
  stato_->setText(testo);
}

void FinestraRete::MostraMessaggi() {
  messaggi_->clear();
  const CalcoloFoglio& calcolo = documento_->Calcolo();
  for (const CellaErrata& errata : calcolo.celleErrate) {
    const PosizioneCella& c = errata.cella;
    auto* voce = new QListWidgetItem(NomeCella(c.tabella, c.riga, c.colonna) + ": «" +
                                         Da(errata.testo) + "» " + tr("non è un numero"),
                                     messaggi_);
    voce->setData(kRuoloTabella, static_cast<int>(c.tabella));
    voce->setData(kRuoloRiga, c.riga);
    voce->setData(kRuoloColonna, c.colonna);
  }
  for (const ErroreRete& errore : calcolo.risultati.errori) {
    auto* voce = new QListWidgetItem(Da(errore.messaggio), messaggi_);
    if (errore.oggetto == ErroreRete::Oggetto::Parametri) {
      voce->setData(kRuoloChiave, Da(errore.campo));
      continue;
    }
    const Tabella tabella =
        errore.oggetto == ErroreRete::Oggetto::Tratto ? Tabella::Tratti : Tabella::Pozzetti;
    const std::vector<RigaFoglio>& righe = documento_->Foglio().Righe(tabella);
    for (int riga = 0; riga < static_cast<int>(righe.size()); ++riga) {
      if (righe[riga][kColonnaNome] == errore.nome) {
        int colonna = kColonnaNome;
        for (int c = 0; c < static_cast<int>(ColonneIngresso(tabella).size()); ++c) {
          if (errore.campo == ColonneIngresso(tabella)[c].campo) {
            colonna = c;
          }
        }
        voce->setData(kRuoloTabella, static_cast<int>(tabella));
        voce->setData(kRuoloRiga, riga);
        voce->setData(kRuoloColonna, colonna);
        break;
      }
    }
  }
}

void FinestraRete::VaiAlMessaggio() {
  const QListWidgetItem* voce = messaggi_->currentItem();
  if (voce == nullptr) {
    return;
  }
  if (voce->data(kRuoloChiave).isValid()) {
    if (QWidget* campo = parametri_->Campo(voce->data(kRuoloChiave).toString().toStdString())) {
      campo->setFocus();
    }
    return;
  }
  if (!voce->data(kRuoloRiga).isValid()) {
    return;
  }
  TabellaRete* vista = static_cast<Tabella>(voce->data(kRuoloTabella).toInt()) == Tabella::Pozzetti
                           ? pozzetti_
                           : tratti_;
  const QModelIndex indice =
      vista->model()->index(voce->data(kRuoloRiga).toInt(), voce->data(kRuoloColonna).toInt());
  vista->setCurrentIndex(indice);
  vista->scrollTo(indice);
  vista->setFocus();
}

// ---- Editing

TabellaRete* FinestraRete::TabellaAttiva() const {
  for (TabellaRete* vista : {pozzetti_, tratti_}) {
    if (vista->hasFocus() || vista->ColonnaFissa()->hasFocus()) {
      return vista;
    }
  }
  return ultimaTabella_ != nullptr ? ultimaTabella_ : tratti_;
}

void FinestraRete::Modifica(Tabella tabella, int riga, int colonna, const std::string& testo) {
  const std::string prima = documento_->Foglio().Righe(tabella)[riga][colonna];
  if (prima == testo) {
    return;
  }
  if (tabella == Tabella::Pozzetti && colonna == kColonnaNome && !prima.empty()) {
    bool usato = false;
    for (const RigaFoglio& tratto : documento_->Foglio().tratti) {
      usato = usato || tratto[kColonnaMonte] == prima || tratto[kColonnaValle] == prima;
    }
    const bool anche =
        usato &&
        QMessageBox::question(
            this, tr("Rinomina pozzetto"),
            tr("Rinominare «%1» in «%2» anche nei tratti che lo usano?").arg(Da(prima), Da(testo)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    documento_->RinominaPozzetto(riga, testo, anche);
    return;
  }
  documento_->ModificaCelle({{{tabella, riga, colonna}, prima, testo}}, tr("Modifica cella"));
}

void FinestraRete::Copia() {
  TabellaRete* vista = TabellaAttiva();
  const auto* modello = static_cast<const ModelloFoglio*>(vista->model());
  const QItemSelectionModel* selezione = vista->selectionModel();
  const QModelIndexList indici = selezione->selectedIndexes();
  if (indici.isEmpty()) {
    return;
  }
  std::set<int> righe;
  std::set<std::pair<int, int>> scelte;
  int primaColonna = indici.front().column(), ultimaColonna = primaColonna;
  bool righeIntere = true;
  for (const QModelIndex& indice : indici) {
    righe.insert(indice.row());
    scelte.insert({indice.row(), indice.column()});
    primaColonna = std::min(primaColonna, indice.column());
    ultimaColonna = std::max(ultimaColonna, indice.column());
    righeIntere = righeIntere && selezione->isRowSelected(indice.row());
  }
  QStringList linee;
  if (righeIntere) {
    // Whole rows come with their headings, every column given.
    primaColonna = 0;
    ultimaColonna = modello->columnCount() - 1;
    QStringList intestazioni;
    for (int colonna = primaColonna; colonna <= ultimaColonna; ++colonna) {
      intestazioni << modello->Intestazione(colonna);
    }
    linee << intestazioni.join('\t');
  }
  for (int riga = *righe.begin(); riga <= *righe.rbegin(); ++riga) {
    if (righeIntere && righe.count(riga) == 0) {
      continue;
    }
    QStringList celle;
    for (int colonna = primaColonna; colonna <= ultimaColonna; ++colonna) {
      celle << (righeIntere || scelte.count({riga, colonna}) > 0 ? modello->Testo(riga, colonna)
                                                                 : QString());
    }
    linee << celle.join('\t');
  }
  QGuiApplication::clipboard()->setText(linee.join('\n') + '\n');
}

void FinestraRete::Cancella() {
  TabellaRete* vista = TabellaAttiva();
  const auto* modello = static_cast<const ModelloFoglio*>(vista->model());
  std::vector<ModificaCella> modifiche;
  for (const QModelIndex& indice : vista->selectionModel()->selectedIndexes()) {
    if (indice.column() < modello->ColonneIngresso()) {
      const std::string prima =
          documento_->Foglio().Righe(modello->Quale())[indice.row()][indice.column()];
      modifiche.push_back({{modello->Quale(), indice.row(), indice.column()}, prima, ""});
    }
  }
  documento_->ModificaCelle(std::move(modifiche), tr("Cancella"));
}

void FinestraRete::Taglia() {
  Copia();
  Cancella();
}

void FinestraRete::Incolla() {
  TabellaRete* vista = TabellaAttiva();
  const auto* modello = static_cast<const ModelloFoglio*>(vista->model());
  const QString testo = QGuiApplication::clipboard()->text();
  if (testo.isEmpty()) {
    return;
  }
  const QModelIndex corrente = vista->currentIndex();
  const PosizioneCella inizio{modello->Quale(), corrente.isValid() ? corrente.row() : 0,
                              corrente.isValid() ? corrente.column() : 0};
  if (inizio.colonna >= modello->ColonneIngresso()) {
    statusBar()->showMessage(tr("I risultati non si modificano: incollare nelle colonne dei dati."),
                             5000);
    return;
  }
  documento_->Incolla(inizio, Blocco(testo));
}

void FinestraRete::InserisciRighe() {
  TabellaRete* vista = TabellaAttiva();
  const Tabella tabella = static_cast<const ModelloFoglio*>(vista->model())->Quale();
  std::set<int> righe;
  for (const QModelIndex& indice : vista->selectionModel()->selectedIndexes()) {
    righe.insert(indice.row());
  }
  if (righe.empty()) {
    documento_->InserisciRighe(tabella, vista->model()->rowCount(), 1);
    return;
  }
  documento_->InserisciRighe(tabella, *righe.begin(), static_cast<int>(righe.size()));
}

void FinestraRete::EliminaRighe() {
  TabellaRete* vista = TabellaAttiva();
  const Tabella tabella = static_cast<const ModelloFoglio*>(vista->model())->Quale();
  std::set<int> righe;
  for (const QModelIndex& indice : vista->selectionModel()->selectedIndexes()) {
    righe.insert(indice.row());
  }
  if (righe.empty() && vista->currentIndex().isValid()) {
    righe.insert(vista->currentIndex().row());
  }
  documento_->EliminaRighe(tabella, {righe.begin(), righe.end()});
}

void FinestraRete::MenuTratto(const QModelIndex& indice, const QPoint& globale) {
  if (!indice.isValid()) {
    return;
  }
  QMenu menu(this);
  const int riga = indice.row();
  menu.addAction(tr("Apri nel calcolatore"), this, [this, riga] { ApriNelCalcolatore(riga); });
  menu.exec(globale);
}

FormPrincipale* FinestraRete::ApriNelCalcolatore(int riga) {
  const std::vector<RisultatoTratto>& risultati = documento_->Calcolo().risultati.tratti;
  if (riga < 0 || riga >= static_cast<int>(risultati.size())) {
    return nullptr;
  }
  std::string errore;
  FormPrincipale* calcolatore =
      ::ApriNelCalcolatore(ReteDi(documento_->Foglio()), riga, risultati[riga], errore);
  if (calcolatore == nullptr) {
    QMessageBox::information(this, tr("Apri nel calcolatore"), Da(errore));
  }
  return calcolatore;
}

// ---- Files

bool FinestraRete::ConfermaAbbandono() {
  if (documento_->Pila()->isClean()) {
    return true;
  }
  const QString nome =
      percorso_.isEmpty() ? QString(kSenzaNome) : QFileInfo(percorso_).completeBaseName();
  QMessageBox domanda(QMessageBox::Warning, QString(kTitolo),
                      tr("Salvare le modifiche a %1?").arg(nome), QMessageBox::NoButton, this);
  QPushButton* salva = domanda.addButton(tr("Salva"), QMessageBox::AcceptRole);
  QPushButton* nonSalvare = domanda.addButton(tr("Non salvare"), QMessageBox::DestructiveRole);
  QPushButton* annulla = domanda.addButton(tr("Annulla"), QMessageBox::RejectRole);
  domanda.setDefaultButton(salva);
  domanda.setEscapeButton(annulla);
  domanda.exec();
  if (domanda.clickedButton() == salva) {
    return Salva();
  }
  return domanda.clickedButton() == nonSalvare;
}

// The cells that would be saved empty, said before saving; false when the
// user goes back to them.
bool FinestraRete::ConfermaCelleErrate() {
  const CalcoloFoglio& calcolo = documento_->Calcolo();
  QStringList celle;
  for (const CellaErrata& errata : calcolo.celleErrate) {
    celle << NomeCella(errata.cella.tabella, errata.cella.riga, errata.cella.colonna) + ": «" +
                 Da(errata.testo) + "»";
  }
  for (const std::string& chiave : calcolo.parametriErrati) {
    celle << tr("Parametri, %1: «%2»").arg(Da(chiave), Da(documento_->Parametro(chiave)));
  }
  if (celle.isEmpty()) {
    return true;
  }
  QMessageBox avviso(QMessageBox::Warning, QString(kTitolo),
                     tr("Queste celle non si leggono come numeri e sarebbero salvate vuote:\n\n%1")
                         .arg(celle.join('\n')),
                     QMessageBox::NoButton, this);
  QPushButton* salva = avviso.addButton(tr("Salva comunque"), QMessageBox::AcceptRole);
  QPushButton* indietro = avviso.addButton(tr("Torna indietro"), QMessageBox::RejectRole);
  avviso.setDefaultButton(indietro);
  avviso.exec();
  return avviso.clickedButton() == salva;
}

void FinestraRete::Nuovo() {
  if (ConfermaAbbandono()) {
    Carica(FoglioNuovo(), QString());
  }
}

void FinestraRete::Apri() {
  if (!ConfermaAbbandono()) {
    return;
  }
  const QString percorso = QFileDialog::getOpenFileName(this, tr("Apri un progetto di rete"),
                                                        QString(), tr(kFiltroProgetto));
  if (!percorso.isEmpty()) {
    ApriProgetto(percorso);
  }
}

bool FinestraRete::ApriProgetto(const QString& percorso) {
  // One window per project: a project already open is brought forward.
  const QString assoluto = QFileInfo(percorso).absoluteFilePath();
  for (QWidget* finestra : QApplication::topLevelWidgets()) {
    auto* altra = qobject_cast<FinestraRete*>(finestra);
    if (altra != nullptr && altra != this && !altra->percorso_.isEmpty() &&
        QFileInfo(altra->percorso_).absoluteFilePath() == assoluto) {
      altra->raise();
      altra->activateWindow();
      return true;
    }
  }
  if (!ConfermaAbbandono()) {
    return false;
  }
  auto letto = ApriGeoPackage(QFile::encodeName(percorso).toStdString());
  if (const auto* errore = std::get_if<std::string>(&letto)) {
    QMessageBox::warning(
        this, QString(kTitolo),
        tr("Impossibile aprire %1\n\n%2").arg(QDir::toNativeSeparators(percorso), Da(*errore)));
    return false;
  }
  Carica(FoglioDi(std::get<Rete>(letto), SeparatoreDecimale()), percorso);
  AggiornaRecenti(percorso);
  return true;
}

void FinestraRete::ApriEsempio() {
  if (!ConfermaAbbandono()) {
    return;
  }
  const QString esempio = PercorsoEsempio();
  auto letto = ApriGeoPackage(QFile::encodeName(esempio).toStdString());
  if (const auto* errore = std::get_if<std::string>(&letto)) {
    QMessageBox::warning(this, QString(kTitolo),
                         tr("Impossibile aprire l'esempio %1\n\n%2")
                             .arg(QDir::toNativeSeparators(esempio), Da(*errore)));
    return;
  }
  // Untitled, so that saving never writes over the shipped file.
  Carica(FoglioDi(std::get<Rete>(letto), SeparatoreDecimale()), QString());
}

QString FinestraRete::PercorsoEsempio() {
  const QString nome = "esempio-rete.gpkg";
  const QDir programma(QCoreApplication::applicationDirPath());
  for (const QString& cartella : {QString("../share/zezu"), QString("../packaging"),
                                  QString("../../packaging"), QString(".")}) {
    const QString percorso = programma.filePath(cartella + "/" + nome);
    if (QFileInfo::exists(percorso)) {
      return QDir::cleanPath(percorso);
    }
  }
  return QDir::cleanPath(programma.filePath("../share/zezu/" + nome));
}

bool FinestraRete::Salva() {
  if (percorso_.isEmpty()) {
    const QString percorso = QFileDialog::getSaveFileName(
        this, tr("Salva il progetto di rete"), QString(kSenzaNome) + ".gpkg", tr(kFiltroProgetto));
    return !percorso.isEmpty() && SalvaCome(percorso);
  }
  return SalvaCome(percorso_);
}

void FinestraRete::SalvaConNome() {
  const QString proposto = percorso_.isEmpty() ? QString(kSenzaNome) + ".gpkg" : percorso_;
  const QString percorso = QFileDialog::getSaveFileName(this, tr("Salva il progetto di rete"),
                                                        proposto, tr(kFiltroProgetto));
  if (!percorso.isEmpty()) {
    SalvaCome(percorso);
  }
}

bool FinestraRete::SalvaCome(const QString& percorso) {
  if (!ConfermaCelleErrate()) {
    return false;
  }
  const Rete rete = ReteDi(documento_->Foglio());
  const std::string errore =
      SalvaGeoPackage(rete, ProgettaRete(rete), QFile::encodeName(percorso).toStdString());
  if (!errore.empty()) {
    QMessageBox::warning(
        this, QString(kTitolo),
        tr("Impossibile salvare %1\n\n%2").arg(QDir::toNativeSeparators(percorso), Da(errore)));
    return false;
  }
  percorso_ = percorso;
  documento_->Pila()->setClean();
  AggiornaTitolo();
  AggiornaRecenti(percorso);
  return true;
}

void FinestraRete::ImportaDaCsv() {
  if (!ConfermaAbbandono()) {
    return;
  }
  const QStringList file =
      QFileDialog::getOpenFileNames(this, tr("Importa pozzetti e tratti: scegliere i due file CSV"),
                                    QString(), tr("CSV (*.csv *.txt)"));
  if (file.isEmpty()) {
    return;
  }
  if (file.size() != 2) {
    QMessageBox::warning(this, QString(kTitolo),
                         tr("Scegliere due file: quello dei pozzetti e quello dei tratti."));
    return;
  }
  ImportaCsv(file[0], file[1]);
}

bool FinestraRete::ImportaCsv(const QString& primo, const QString& secondo) {
  std::string testi[2];
  const QString percorsi[2] = {primo, secondo};
  for (int i = 0; i < 2; ++i) {
    QFile file(percorsi[i]);
    if (!file.open(QIODevice::ReadOnly)) {
      QMessageBox::warning(this, QString(kTitolo),
                           tr("Impossibile leggere %1\n\n%2")
                               .arg(QDir::toNativeSeparators(percorsi[i]), file.errorString()));
      return false;
    }
    testi[i] = file.readAll().toStdString();
  }
  auto letto = ::ImportaCsv(testi[0], testi[1]);
  if (const auto* errore = std::get_if<std::string>(&letto)) {
    QMessageBox::warning(this, QString(kTitolo),
                         tr("Impossibile importare i file CSV\n\n%1").arg(Da(*errore)));
    return false;
  }
  FoglioRete foglio = std::get<FoglioRete>(std::move(letto));
  const FoglioRete nuovo = FoglioNuovo();
  foglio.parametri = nuovo.parametri;
  // A new, untitled project, unsaved: the import is work to keep.
  Carica(std::move(foglio), QString());
  documento_->Pila()->resetClean();
  AggiornaTitolo();
  return true;
}

void FinestraRete::EsportaCsv() {
  const QString proposto =
      (percorso_.isEmpty() ? QString("risultati") : QFileInfo(percorso_).completeBaseName()) +
      ".csv";
  const QString percorso = QFileDialog::getSaveFileName(this, tr("Esporta i risultati"), proposto,
                                                        tr("CSV per fogli di calcolo (*.csv)"));
  if (!percorso.isEmpty()) {
    EsportaRisultati(percorso);
  }
}

bool FinestraRete::EsportaRisultati(const QString& percorso) {
  const std::string testo =
      CsvRisultatiFoglio(documento_->Foglio(), documento_->Calcolo().risultati, SeparatoriLocali());
  const QString errore = ScriviFileSicuro(percorso, QByteArray::fromStdString(testo));
  if (!errore.isEmpty()) {
    QMessageBox::warning(
        this, QString(kTitolo),
        tr("Impossibile scrivere %1\n\n%2").arg(QDir::toNativeSeparators(percorso), errore));
    return false;
  }
  return true;
}

void FinestraRete::AggiornaRecenti(const QString& percorso) {
  QSettings impostazioni;
  QStringList recenti = impostazioni.value(kChiaveRecenti).toStringList();
  const QString assoluto = QFileInfo(percorso).absoluteFilePath();
  recenti.removeAll(assoluto);
  recenti.prepend(assoluto);
  while (recenti.size() > kRecenti) {
    recenti.removeLast();
  }
  impostazioni.setValue(kChiaveRecenti, recenti);
}

void FinestraRete::MostraRecenti() {
  recenti_->clear();
  const QStringList recenti = QSettings().value(kChiaveRecenti).toStringList();
  for (int i = 0; i < recenti.size() && i < kRecenti; ++i) {
    const QString percorso = recenti[i];
    recenti_->addAction(QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(percorso)), this,
                        [this, percorso] { ApriProgetto(percorso); });
  }
  recenti_->setEnabled(!recenti.isEmpty());
}

void FinestraRete::Informazioni() {
  QMessageBox::about(
      this, tr("Informazioni"),
      tr("<b>ZEZU Rete di fognatura</b><p>Progetto e verifica di reti di fognatura bianche, nere "
         "e miste, per corrivazione o per invaso: ogni modifica ricalcola l'intera rete.</p>"
         "<p>Il progetto è un file GeoPackage, che un GIS apre così com'è.</p>"));
}

void FinestraRete::closeEvent(QCloseEvent* evento) {
  if (ConfermaAbbandono()) {
    evento->accept();
  } else {
    evento->ignore();
  }
}
