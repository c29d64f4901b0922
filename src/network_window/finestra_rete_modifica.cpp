// The network window's editing: the clipboard, the rows, the cells.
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

// The lines of a tab-separated block as a spreadsheet copies it: the last
// line break ends the block, it does not add an empty row.
std::vector<std::vector<std::string>> Blocco(QString testo) {
  // Removing CR makes Windows line ends split the same way as LF ones.
  testo.remove('\r');
  // Only one trailing break is removed: "a\tb\n1\t2\n" gives two rows, not three, while a second
  // break would still add an empty row.
  if (testo.endsWith('\n')) {
    testo.chop(1);
  }
  std::vector<std::vector<std::string>> blocco;
  for (const QString& linea : testo.split('\n')) {
    std::vector<std::string> celle;
    for (const QString& cella : linea.split('\t')) {
      // Cells are trimmed, so spaces around copied values do not reach the sheet.
      celle.push_back(cella.trimmed().toStdString());
    }
    blocco.push_back(std::move(celle));
  }
  return blocco;
}

}  // namespace

// The focused table counts its frozen column too. Without focus the last table remembered is used,
// and the reaches table when there is none.
TabellaRete* FinestraRete::TabellaAttiva() const {
  for (TabellaRete* vista : {pozzetti_, tratti_}) {
    if (vista->hasFocus() || vista->ColonnaFissa()->hasFocus()) {
      return vista;
    }
  }
  return ultimaTabella_ != nullptr ? ultimaTabella_ : tratti_;
}

// Unchanged text does nothing. A manhole's name is changed through RinominaPozzetto, which also
// renames it in the reaches when the user agrees. Every other cell is one undoable ModificaCelle.
void FinestraRete::Modifica(TabellaFoglio tabella, int riga, int colonna,
                            const std::string& testo) {
  const std::string prima = documento_->Foglio().Righe(tabella)[riga][colonna];
  if (prima == testo) {
    return;
  }
  // A manhole that had no name cannot be used by any reach, so it is edited like any other cell.
  if (tabella == TabellaFoglio::Pozzetti && colonna == kColonnaNome && !prima.empty()) {
    bool usato = false;
    for (const RigaFoglio& tratto : documento_->Foglio().tratti) {
      // A reach uses the name when its upstream or downstream column holds the old text.
      usato = usato || tratto[kColonnaMonte] == prima || tratto[kColonnaValle] == prima;
    }
    // The question is only asked when some reach uses the name, and Yes is the default.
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

// Builds tab-separated text for the clipboard. Selecting cells (1,2) and (3,4) copies the bounding
// rectangle, three lines of three cells, with only the corners filled.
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
    // A single row that is not selected across all its columns switches the whole copy to the
    // rectangle.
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
  // In whole-row mode, rows missing from the selection are skipped, so selecting rows 2 and 5
  // gives two lines with no gap between them.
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
  // The trailing break matches what spreadsheets copy, and Blocco drops it again on paste.
  QGuiApplication::clipboard()->setText(linee.join('\n') + '\n');
}

// Only input columns are cleared, and result columns in the selection are passed over. The whole
// selection is one undo step.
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
  // Copying comes first, so the clipboard holds the text from before the cells are cleared.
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
  // Without a current cell the block lands at the top-left cell.
  const QModelIndex corrente = vista->currentIndex();
  const PosizioneCella inizio{modello->Quale(), corrente.isValid() ? corrente.row() : 0,
                              corrente.isValid() ? corrente.column() : 0};
  // A paste that starts on a result column is refused with a five-second message. The document
  // decides how far a block starting in the inputs may reach.
  if (inizio.colonna >= modello->ColonneIngresso()) {
    statusBar()->showMessage(tr("I risultati non si modificano: incollare nelle colonne dei dati."),
                             5000);
    return;
  }
  documento_->Incolla(inizio, Blocco(testo));
}

// Inserts as many rows as there are distinct selected rows, before the first of them: rows 3, 4
// and 7 selected insert three rows at row 3. With no selection, one row is appended at the end.
void FinestraRete::InserisciRighe() {
  TabellaRete* vista = TabellaAttiva();
  const TabellaFoglio tabella = static_cast<const ModelloFoglio*>(vista->model())->Quale();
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

// The distinct selected rows are deleted, or else the current row. With neither, an empty list is
// passed.
void FinestraRete::EliminaRighe() {
  TabellaRete* vista = TabellaAttiva();
  const TabellaFoglio tabella = static_cast<const ModelloFoglio*>(vista->model())->Quale();
  std::set<int> righe;
  for (const QModelIndex& indice : vista->selectionModel()->selectedIndexes()) {
    righe.insert(indice.row());
  }
  if (righe.empty() && vista->currentIndex().isValid()) {
    righe.insert(vista->currentIndex().row());
  }
  // The set gives the rows in ascending order, without duplicates.
  documento_->EliminaRighe(tabella, {righe.begin(), righe.end()});
}

// Only a valid index opens the menu, so a click below the last reach shows nothing.
void FinestraRete::MenuTratto(const QModelIndex& indice, const QPoint& globale) {
  if (!indice.isValid()) {
    return;
  }
  QMenu menu(this);
  const int riga = indice.row();
  menu.addAction(tr("Apri nel calcolatore"), this, [this, riga] { ApriNelCalcolatore(riga); });
  menu.addAction(tr("Mostra profilo"), this, [this, riga] { MostraProfilo(riga); });
  menu.addSeparator();
  // The selected reaches when the click is on one of them, else the one
  // clicked.
  std::set<int> righe;
  for (const QModelIndex& scelto : tratti_->selectionModel()->selectedIndexes()) {
    righe.insert(scelto.row());
  }
  // A right-click outside the selection acts on the clicked reach alone.
  if (righe.count(riga) == 0) {
    righe = {riga};
  }
  int punti = 0;
  for (int r : righe) {
    // Terrain points are looked up by the reach's name, and the clear action is enabled only when
    // there are some.
    punti += documento_->PuntiTerreno(documento_->Foglio().tratti[r][kColonnaNome]);
  }
  // The rows are captured by value, so the action keeps its own copy of them.
  QAction* cancella = menu.addAction(tr("Cancella terreno del tratto"), this, [this, righe] {
    documento_->CancellaTerreno({righe.begin(), righe.end()});
  });
  cancella->setEnabled(punti > 0);
  menu.exec(globale);
}

// Null when the row has no result, for example when there are fewer results than rows. It is also
// null when the calculator cannot open the reach, and the reason is then shown.
FormPrincipale* FinestraRete::ApriNelCalcolatore(int riga) {
  const std::vector<RisultatoTratto>& risultati = documento_->Calcolo().risultati.tratti;
  // The results are indexed by reach row, so the row must fall inside them.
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
