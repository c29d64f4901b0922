/*
 * Builds the network window: two spreadsheet views over the document's models, the parameter form,
 * a messages dock, the profile and the menus. Text typed in a cell comes back from the model's
 * Modifica signal and goes to the window's Modifica with the table it belongs to. Each
 * recomputation signalled by the document refreshes the status line, the messages and the profile.
 * The messages store the cell or parameter they name in item roles, and VaiAlMessaggio reads those
 * roles to move focus there.
 */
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
#include "network_window/finestra_rete_comune.h"
#include "network_window/form_parametri.h"
#include "network_window/importa_csv.h"
#include "network_window/modello_foglio.h"
#include "network_window/tabella_rete.h"
#include "window/form_principale.h"
#include "window/scrivi_su_file.h"

using namespace finestra_rete;

namespace {

constexpr int kLarghezza = 1280;
constexpr int kAltezza = 800;
constexpr int kAltezzaMessaggi = 90;
// Where the item of a message keeps the cell or parameter it names.
constexpr int kRuoloTabella = Qt::UserRole;
constexpr int kRuoloRiga = Qt::UserRole + 1;
constexpr int kRuoloColonna = Qt::UserRole + 2;
// Only parameter messages set this role; VaiAlMessaggio checks it before the row.
constexpr int kRuoloChiave = Qt::UserRole + 3;

}  // namespace

FinestraRete::FinestraRete(QWidget* genitore)
    : QMainWindow(genitore), documento_(new DocumentoRete(this)) {
  // The window frees itself once closed, so no pointer to it may be used after close.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kLarghezza, kAltezza);
  CreaTabelle();
  CreaMessaggi();
  CreaProfilo();
  CreaMenu();
  // Carica runs last, once every widget that Ricalcolato updates exists.
  stato_ = new QLabel(this);
  statusBar()->addWidget(stato_, 1);
  connect(documento_, &DocumentoRete::Ricalcolato, this, &FinestraRete::Ricalcolato);
  // The title's [*] marker follows whether the undo stack is at its clean index.
  connect(documento_->Pila(), &QUndoStack::cleanChanged, this, &FinestraRete::AggiornaTitolo);
  // The menu's edits act on the table the user was last in.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
    // Focus inside a view, such as a cell editor, also counts. Focus moving anywhere else leaves
    // the last table as it was.
    for (TabellaRete* vista : {pozzetti_, tratti_}) {
      if (ora != nullptr && (ora == vista || vista->isAncestorOf(ora))) {
        ultimaTabella_ = vista;
      }
    }
  });
  // An empty path means the project is untitled until saved.
  Carica(FoglioNuovo(), QString());
}

// The undo history says it is no longer clean as it goes, and focus moves
// as the children go: neither may reach a window half taken down.
FinestraRete::~FinestraRete() {
  documento_->Pila()->disconnect(this);
  documento_->disconnect(this);
  qApp->disconnect(this);
}

TabellaRete* FinestraRete::CreaTabella(TabellaFoglio tabella) {
  auto* vista = new TabellaRete(this);
  ModelloFoglio* modello = documento_->Modello(tabella);
  vista->setModel(modello);
  vista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  vista->ImpostaAltezzaRighe(vista->fontMetrics().height() + 6);
  vista->horizontalHeader()->setDefaultSectionSize(96);
  // The lambda captures the table, so one slot serves both views.
  connect(modello, &ModelloFoglio::Modifica, this,
          [this, tabella](int riga, int colonna, const std::string& testo) {
            Modifica(tabella, riga, colonna, testo);
          });
  // WidgetShortcut makes Delete fire only while the view itself has focus, not while a cell editor
  // or the other table has it.
  auto* cancella = new QAction(vista);
  cancella->setShortcut(QKeySequence::Delete);
  cancella->setShortcutContext(Qt::WidgetShortcut);
  vista->addAction(cancella);
  connect(cancella, &QAction::triggered, this, &FinestraRete::Cancella);
  return vista;
}

void FinestraRete::CreaTabelle() {
  pozzetti_ = CreaTabella(TabellaFoglio::Pozzetti);
  tratti_ = CreaTabella(TabellaFoglio::Tratti);
  // Only the reaches' table offers a context menu.
  connect(tratti_, &TabellaRete::MenuContestuale, this, &FinestraRete::MenuTratto);
  parametri_ = new FormParametri(*documento_, this);
  // Each area is a bold title over its content, and the content takes all the spare height.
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
  // The reaches get twice the manholes' share of extra height, and below the tables take three
  // parts of the width to the parameters' one.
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
  // Double-clicking a message moves focus to the cell or parameter it names.
  connect(messaggi_, &QListWidget::itemDoubleClicked, this, &FinestraRete::VaiAlMessaggio);
}

void FinestraRete::CreaMenu() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&Nuovo"), QKeySequence::New, this, &FinestraRete::Nuovo);
  file->addAction(tr("&Apri…"), QKeySequence::Open, this, &FinestraRete::Apri);
  recenti_ = file->addMenu(tr("Apri &recenti"));
  // The recent files are listed afresh each time the submenu opens.
  connect(recenti_, &QMenu::aboutToShow, this, &FinestraRete::MostraRecenti);
  file->addAction(tr("Apri &esempio"), this, &FinestraRete::ApriEsempio);
  file->addSeparator();
  file->addAction(tr("&Salva"), QKeySequence::Save, this, &FinestraRete::Salva);
  file->addAction(tr("Salva &con nome…"), QKeySequence::SaveAs, this, &FinestraRete::SalvaConNome);
  file->addSeparator();
  file->addAction(tr("&Importa da CSV…"), this, &FinestraRete::ImportaDaCsv);
  file->addAction(tr("Importa da &GIS…"), this, &FinestraRete::ChiediImportaGis);
  file->addAction(tr("Esporta &risultati CSV…"), this, &FinestraRete::EsportaCsv);
  file->addAction(tr("Esporta &profilo…"), this, &FinestraRete::EsportaProfilo);
  file->addAction(tr("Relazione &Word"), this, &FinestraRete::MostraRelazioneWord);
  file->addAction(tr("S&tampa…"), QKeySequence::Print, this, &FinestraRete::Stampa);
  file->addSeparator();
  file->addAction(tr("&Esci"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* modifica = menuBar()->addMenu(tr("&Modifica"));
  // The stack's own undo and redo actions enable themselves and name the next step.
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
  modifica->addSeparator();
  modifica->addAction(tr("&Quote terreno da DTM…"), this, &FinestraRete::ChiediDtm);

  QMenu* aiuto = menuBar()->addMenu(tr("&Aiuto"));
  aiuto->addAction(tr("&Informazioni"), this, &FinestraRete::Informazioni);
}

// ---- The document in the window

void FinestraRete::Carica(FoglioRete foglio, const QString& percorso) {
  percorso_ = percorso;
  // The notes of a previous import are dropped before the new project arrives, so they must be set
  // again after loading.
  avvisi_.clear();
  documento_->Sostituisci(std::move(foglio));
  // Wide enough for what a project shows when it opens; later edits never
  // move the columns under the user's eyes.
  for (TabellaRete* vista : {pozzetti_, tratti_}) {
    // Each view sizes its columns to the contents it shows at that point.
    vista->resizeColumnsToContents();
  }
  AggiornaTitolo();
}

void FinestraRete::AggiornaTitolo() {
  // The title reads "<title> — <name>[*]". completeBaseName drops only the last suffix, so
  // "rete.v2.json" shows "rete.v2".
  const QString nome =
      percorso_.isEmpty() ? QString(kSenzaNome) : QFileInfo(percorso_).completeBaseName();
  setWindowTitle(QString("%1 — %2[*]").arg(kTitolo, nome));
  // The [*] shows as a mark whenever the history is not at its saved step.
  setWindowModified(!documento_->Pila()->isClean());
}

void FinestraRete::Ricalcolato() {
  MostraStato();
  MostraMessaggi();
  AggiornaProfilo();
}

// The reaches by outcome, and the design discharge at each outlet: the sum
// of the reaches that end there.
void FinestraRete::MostraStato() {
  const FoglioRete& foglio = documento_->Foglio();
  const std::vector<RisultatoTratto>& risultati = documento_->Calcolo().risultati.tratti;
  int verificati = 0, segnalati = 0, errori = 0;
  // An outlet is a downstream manhole from which no reach starts.
  std::set<std::string> monte;
  for (const RigaFoglio& tratto : foglio.tratti) {
    monte.insert(tratto[kColonnaMonte]);
  }
  std::vector<std::string> sbocchi;
  std::map<std::string, double> portate;
  for (std::size_t i = 0; i < risultati.size() && i < foglio.tratti.size(); ++i) {
    const RisultatoTratto& r = risultati[i];
    // A reach not computed counts as an error even if it has warnings; a reach is verified only
    // when it has no warnings at all.
    if (r.nonCalcolato) {
      ++errori;
    } else if (r.segnalazioni.empty()) {
      ++verificati;
    } else {
      ++segnalati;
    }
    const std::string& valle = foglio.tratti[i][kColonnaValle];
    // Reaches with no design discharge add nothing and create no outlet entry. Example: A→C at
    // 12.5 l/s and B→C at 7.0 l/s, with no reach starting at C, give "allo sbocco C: 19.5 l/s".
    if (monte.count(valle) == 0 && r.portataProgetto) {
      if (portate.count(valle) == 0) {
        // The vector keeps outlets in the order they first appear; the map alone would sort them
        // by name.
        sbocchi.push_back(valle);
      }
      portate[valle] += *r.portataProgetto;
    }
  }
  // The total is the sheet's row count, which can exceed the three counts together when the
  // results are shorter.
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

void FinestraRete::MostraAvvisi(const QStringList& avvisi) {
  avvisi_ = avvisi;
  MostraMessaggi();
}

void FinestraRete::MostraMessaggi() {
  // The list is rebuilt whole each time: the notes first, then unreadable cells, then the
  // network's errors.
  messaggi_->clear();
  messaggi_->addItems(avvisi_);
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
    // A parameter error carries only its key, which VaiAlMessaggio uses to find the field.
    if (errore.oggetto == ErroreRete::Oggetto::Parametri) {
      voce->setData(kRuoloChiave, Da(errore.campo));
      continue;
    }
    const TabellaFoglio tabella = errore.oggetto == ErroreRete::Oggetto::Tratto
                                      ? TabellaFoglio::Tratti
                                      : TabellaFoglio::Pozzetti;
    const std::vector<RigaFoglio>& righe = documento_->Foglio().Righe(tabella);
    // The error goes to the first row whose name matches. If no row matches, the item keeps no
    // location and double-clicking it does nothing.
    for (int riga = 0; riga < static_cast<int>(righe.size()); ++riga) {
      if (righe[riga][kColonnaNome] == errore.nome) {
        int colonna = kColonnaNome;
        // The last column whose field matches wins; with no match the name column is used.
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
    // Campo may return null, and then nothing gets focus.
    if (QWidget* campo = parametri_->Campo(voce->data(kRuoloChiave).toString().toStdString())) {
      campo->setFocus();
    }
    return;
  }
  // Notes and errors that found no row carry no location.
  if (!voce->data(kRuoloRiga).isValid()) {
    return;
  }
  // Any table value other than Pozzetti goes to the reaches' view.
  TabellaRete* vista =
      static_cast<TabellaFoglio>(voce->data(kRuoloTabella).toInt()) == TabellaFoglio::Pozzetti
          ? pozzetti_
          : tratti_;
  const QModelIndex indice =
      vista->model()->index(voce->data(kRuoloRiga).toInt(), voce->data(kRuoloColonna).toInt());
  // The cell is made current, brought into view and given focus, so typing edits it at once.
  vista->setCurrentIndex(indice);
  vista->scrollTo(indice);
  vista->setFocus();
}
