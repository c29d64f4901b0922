// The network window's files: projects, the example, the CSV in and out,
// the recent ones, and the question before dropping changes.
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

// Used by the open dialog and by both save dialogs, and passed through tr so that it can be
// translated.
const char* const kFiltroProgetto = "Progetto di rete GeoPackage (*.gpkg)";
// The QSettings key under which the recent projects are kept as absolute paths, the latest first.
const char* const kChiaveRecenti = "rete/recenti";
// The most recent projects kept in the settings and shown in the menu.
constexpr int kRecenti = 8;

}  // namespace

// True when the caller may drop the current sheet: nothing has changed since the last clean point,
// the user chose not to save, or the save succeeded. Cancel, Escape or a failed save all give
// false.
bool FinestraRete::ConfermaAbbandono() {
  // The undo stack's clean state marks the last save or load, so an edit and its undo leave
  // nothing to ask about.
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
    // For an untitled sheet Salva asks for a path first, and cancelling that dialog also keeps the
    // sheet.
    return Salva();
  }
  // Escape is mapped to Annulla, so any answer but the two named buttons keeps the sheet.
  return domanda.clickedButton() == nonSalvare;
}

// The cells that would be saved empty, said before saving; false when the
// user goes back to them.
bool FinestraRete::ConfermaCelleErrate() {
  const CalcoloFoglio& calcolo = documento_->Calcolo();
  QStringList celle;
  for (const CellaErrata& errata : calcolo.celleErrate) {
    // NomeCella turns the 0-based row into a 1-based one, so an entry reads like "Tratti, riga 2,
    // Area: «abc»".
    celle << NomeCella(errata.cella.tabella, errata.cella.riga, errata.cella.colonna) + ": «" +
                 Da(errata.testo) + "»";
  }
  for (const std::string& chiave : calcolo.parametriErrati) {
    // The parameter keys that did not parse, shown with their raw text from the form.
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
  // Going back is the default, so pressing Enter never saves cells as empty.
  avviso.setDefaultButton(indietro);
  avviso.exec();
  // Escape or closing the box matches neither button, so it counts as going back.
  return avviso.clickedButton() == salva;
}

void FinestraRete::Nuovo() {
  if (ConfermaAbbandono()) {
    // The empty path leaves the new sheet untitled.
    Carica(FoglioNuovo(), QString());
  }
}

void FinestraRete::Apri() {
  if (!ConfermaAbbandono()) {
    return;
  }
  // The question about changes comes before this dialog, so the user is not asked after picking a
  // file.
  const QString percorso = QFileDialog::getOpenFileName(this, tr("Apri un progetto di rete"),
                                                        QString(), tr(kFiltroProgetto));
  if (!percorso.isEmpty()) {
    ApriProgetto(percorso);
  }
}

// True also when another window already holds the project and is brought forward instead. False
// when the user keeps the current sheet or the file cannot be read.
bool FinestraRete::ApriProgetto(const QString& percorso) {
  // One window per project: a project already open is brought forward.
  const QString assoluto = QFileInfo(percorso).absoluteFilePath();
  // Absolute paths are compared, so a relative and an absolute form of one file match. This window
  // itself is skipped, so reopening its own file reloads it.
  for (QWidget* finestra : QApplication::topLevelWidgets()) {
    auto* altra = qobject_cast<FinestraRete*>(finestra);
    if (altra != nullptr && altra != this && !altra->percorso_.isEmpty() &&
        QFileInfo(altra->percorso_).absoluteFilePath() == assoluto) {
      altra->raise();
      altra->activateWindow();
      return true;
    }
  }
  // This runs after the search, so bringing another window forward never asks about this window's
  // changes.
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
  // FoglioDi writes the numbers as sheet text with the locale's decimal separator. The recent list
  // is only updated once the file has loaded.
  Carica(FoglioDi(std::get<Rete>(letto), SeparatoreDecimale()), percorso);
  AggiornaRecenti(percorso);
  return true;
}

void FinestraRete::ApriEsempio() {
  if (!ConfermaAbbandono()) {
    return;
  }
  // The example's location is looked up again each time, relative to the program's folder.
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

// The folders are tried in order against the executable's folder, and the first one holding the
// file wins.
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
  // When no folder has it, the first location is returned anyway, so the error message names a
  // real place to look.
  return QDir::cleanPath(programma.filePath("../share/zezu/" + nome));
}

// An untitled sheet asks for a path, and cancelling returns false; otherwise the current file is
// written over.
bool FinestraRete::Salva() {
  if (percorso_.isEmpty()) {
    const QString percorso = QFileDialog::getSaveFileName(
        this, tr("Salva il progetto di rete"), QString(kSenzaNome) + ".gpkg", tr(kFiltroProgetto));
    // The short-circuit skips SalvaCome when the dialog is cancelled.
    return !percorso.isEmpty() && SalvaCome(percorso);
  }
  return SalvaCome(percorso_);
}

void FinestraRete::SalvaConNome() {
  // The current path is proposed, so Save As starts from the project's own folder and name.
  const QString proposto = percorso_.isEmpty() ? QString(kSenzaNome) + ".gpkg" : percorso_;
  const QString percorso = QFileDialog::getSaveFileName(this, tr("Salva il progetto di rete"),
                                                        proposto, tr(kFiltroProgetto));
  if (!percorso.isEmpty()) {
    SalvaCome(percorso);
  }
}

// The design is computed from the same network that is saved, so the file holds both. On failure
// the path, the title and the clean state stay as they were.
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
  // From here ConfermaAbbandono lets the sheet go without asking until the next edit.
  documento_->Pila()->setClean();
  AggiornaTitolo();
  AggiornaRecenti(percorso);
  return true;
}

void FinestraRete::ImportaDaCsv() {
  if (!ConfermaAbbandono()) {
    return;
  }
  // Both files are picked in one dialog, so they must share a folder.
  const QStringList file =
      QFileDialog::getOpenFileNames(this, tr("Importa pozzetti e tratti: scegliere i due file CSV"),
                                    QString(), tr("CSV (*.csv *.txt)"));
  if (file.isEmpty()) {
    return;
  }
  // No more and no fewer than two. They are passed in the order the dialog returns them; nothing
  // here tells the manholes from the reaches.
  if (file.size() != 2) {
    QMessageBox::warning(this, QString(kTitolo),
                         tr("Scegliere due file: quello dei pozzetti e quello dei tratti."));
    return;
  }
  ImportaCsv(file[0], file[1]);
}

bool FinestraRete::ImportaCsv(const QString& primo, const QString& secondo) {
  // Both files are read whole before parsing. A failure on either one names that path and leaves
  // the sheet untouched.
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
  // The leading :: calls the free function of the same name, not this member.
  auto letto = ::ImportaCsv(testi[0], testi[1]);
  if (const auto* errore = std::get_if<std::string>(&letto)) {
    QMessageBox::warning(this, QString(kTitolo),
                         tr("Impossibile importare i file CSV\n\n%1").arg(Da(*errore)));
    return false;
  }
  FoglioRete foglio = std::get<FoglioRete>(std::move(letto));
  // The imported tables are kept, and the parameters are replaced by the core's defaults.
  const FoglioRete nuovo = FoglioNuovo();
  foglio.parametri = nuovo.parametri;
  // A new, untitled project, unsaved: the import is work to keep.
  Carica(std::move(foglio), QString());
  // resetClean leaves the stack with no clean state until a save, so closing or opening asks even
  // before any edit.
  documento_->Pila()->resetClean();
  AggiornaTitolo();
  return true;
}

void FinestraRete::EsportaCsv() {
  // An untitled sheet proposes "risultati.csv"; a project "rete.gpkg" proposes "rete.csv".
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
  // The locale's decimal and group separators are used so that a spreadsheet in the same locale
  // reads the numbers. The results are those of the current calculation.
  const std::string testo =
      CsvRisultatiFoglio(documento_->Foglio(), documento_->Calcolo().risultati, SeparatoriLocali());
  // An empty string means the file was written; otherwise it holds the reason shown to the user.
  const QString errore = ScriviFileSicuro(percorso, QByteArray::fromStdString(testo));
  if (!errore.isEmpty()) {
    QMessageBox::warning(
        this, QString(kTitolo),
        tr("Impossibile scrivere %1\n\n%2").arg(QDir::toNativeSeparators(percorso), errore));
    return false;
  }
  return true;
}

// The path moves to the front: with [B, A] stored, opening A gives [A, B]. Past eight entries the
// oldest are dropped.
void FinestraRete::AggiornaRecenti(const QString& percorso) {
  QSettings impostazioni;
  QStringList recenti = impostazioni.value(kChiaveRecenti).toStringList();
  // The path is made absolute, so one file reached through two relative paths is listed once.
  const QString assoluto = QFileInfo(percorso).absoluteFilePath();
  recenti.removeAll(assoluto);
  recenti.prepend(assoluto);
  while (recenti.size() > kRecenti) {
    recenti.removeLast();
  }
  impostazioni.setValue(kChiaveRecenti, recenti);
}

// The menu is rebuilt from the settings each time, so projects saved by other windows show up too.
void FinestraRete::MostraRecenti() {
  recenti_->clear();
  const QStringList recenti = QSettings().value(kChiaveRecenti).toStringList();
  // The cap is also applied here, in case the settings hold more entries.
  for (int i = 0; i < recenti.size() && i < kRecenti; ++i) {
    const QString percorso = recenti[i];
    // The leading &N gives keys 1 to 8 as mnemonics.
    recenti_->addAction(QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(percorso)), this,
                        [this, percorso] { ApriProgetto(percorso); });
  }
  // The submenu is disabled when the list is empty.
  recenti_->setEnabled(!recenti.isEmpty());
}

void FinestraRete::Informazioni() {
  QMessageBox::about(
      this, tr("Informazioni"),
      tr("<b>ZEZU Rete di fognatura</b><p>Progetto e verifica di reti di fognatura bianche, nere "
         "e miste, per corrivazione o per invaso: ogni modifica ricalcola l'intera rete.</p>"
         "<p>Il progetto è un file GeoPackage, che un GIS apre così com'è.</p>"));
}

// Closing asks the same question as opening another file; ignoring the event keeps the window open
// with its changes.
void FinestraRete::closeEvent(QCloseEvent* evento) {
  if (ConfermaAbbandono()) {
    evento->accept();
  } else {
    evento->ignore();
  }
}
