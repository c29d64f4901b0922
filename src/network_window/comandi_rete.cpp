/*
 * Applies each kind of edit of the network window to the document on redo and takes it back on
 * undo. Each ComandoRete writes through the document's own writers, ScriviCella, InserisciRiga,
 * RimuoviRiga, ScriviParametro and CambiaTerreno, then recomputes only when it has no parent. A
 * ComandoGruppo runs its children through QUndoCommand's defaults and recomputes once after them.
 */
#include "network_window/comandi_rete.h"

#include <algorithm>

#include "network_window/documento_rete.h"

void ComandoRete::RicalcolaSeSolo() {
  if (solo_) {
    documento_.Ricalcola();
  }
}

ComandoCelle::ComandoCelle(DocumentoRete& documento, std::vector<ModificaCella> modifiche,
                           const QString& testo, QUndoCommand* genitore)
    : ComandoRete(documento, testo, genitore), modifiche_(std::move(modifiche)) {}

void ComandoCelle::redo() {
  for (const ModificaCella& modifica : modifiche_) {
    documento_.ScriviCella(modifica.cella, modifica.dopo);
  }
  RicalcolaSeSolo();
}

void ComandoCelle::undo() {
  // Backwards, so that a cell changed twice in one command gets its first text back last: a to b,
  // then b to c, undoes as b, then a.
  for (auto modifica = modifiche_.rbegin(); modifica != modifiche_.rend(); ++modifica) {
    documento_.ScriviCella(modifica->cella, modifica->prima);
  }
  RicalcolaSeSolo();
}

ComandoRighe::ComandoRighe(DocumentoRete& documento, TabellaFoglio tabella,
                           std::vector<std::pair<int, RigaFoglio>> righe, bool inserisce,
                           const QString& testo, QUndoCommand* genitore)
    : ComandoRete(documento, testo, genitore),
      tabella_(tabella),
      righe_(std::move(righe)),
      inserisce_(inserisce) {
  // Sorting by position lets Inserisci go rising and Rimuovi falling whatever order the caller
  // gave; with rows 2 and 5, insertion puts 2 then 5, removal takes 5 then 2.
  std::sort(righe_.begin(), righe_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

void ComandoRighe::redo() {
  // Undoing an insertion removes the same positions, and undoing a removal puts the saved rows
  // back.
  inserisce_ ? Inserisci() : Rimuovi();
  RicalcolaSeSolo();
}

void ComandoRighe::undo() {
  inserisce_ ? Rimuovi() : Inserisci();
  RicalcolaSeSolo();
}

// Rising, so that each row lands where it stands once all are in.
void ComandoRighe::Inserisci() {
  for (const auto& [riga, celle] : righe_) {
    documento_.InserisciRiga(tabella_, riga, celle);
  }
}

// Falling, so that the positions still to remove stay put.
void ComandoRighe::Rimuovi() {
  for (auto riga = righe_.rbegin(); riga != righe_.rend(); ++riga) {
    documento_.RimuoviRiga(tabella_, riga->first);
  }
}

ComandoParametro::ComandoParametro(DocumentoRete& documento, std::string chiave, std::string prima,
                                   std::string dopo, const QString& testo, QUndoCommand* genitore)
    : ComandoRete(documento, testo, genitore),
      chiave_(std::move(chiave)),
      prima_(std::move(prima)),
      dopo_(std::move(dopo)) {}

void ComandoParametro::redo() {
  documento_.ScriviParametro(chiave_, dopo_);
  RicalcolaSeSolo();
}

void ComandoParametro::undo() {
  documento_.ScriviParametro(chiave_, prima_);
  RicalcolaSeSolo();
}

ComandoTerreno::ComandoTerreno(DocumentoRete& documento, CambioTerreno cambio, const QString& testo,
                               QUndoCommand* genitore)
    : ComandoRete(documento, testo, genitore), cambio_(std::move(cambio)) {}

void ComandoTerreno::redo() {
  documento_.CambiaTerreno(cambio_, false);
  RicalcolaSeSolo();
}

void ComandoTerreno::undo() {
  documento_.CambiaTerreno(cambio_, true);
  RicalcolaSeSolo();
}

ComandoTerrenoSegue::ComandoTerrenoSegue(DocumentoRete& documento, TabellePrima prima,
                                         QUndoCommand* genitore)
    : ComandoRete(documento, QString(), genitore), prima_(std::move(prima)) {}

void ComandoTerrenoSegue::redo() {
  // Only the first redo works the change out, once the siblings before it have already changed the
  // tables; the snapshot is then dropped and later redos reapply the same change.
  if (!calcolato_) {
    cambio_ = TerrenoSegue(prima_, documento_.Foglio());
    prima_ = TabellePrima{};
    calcolato_ = true;
  }
  documento_.CambiaTerreno(cambio_, false);
  RicalcolaSeSolo();
}

void ComandoTerrenoSegue::undo() {
  documento_.CambiaTerreno(cambio_, true);
  RicalcolaSeSolo();
}

ComandoGruppo::ComandoGruppo(DocumentoRete& documento, const QString& testo)
    : QUndoCommand(testo), documento_(documento) {}

void ComandoGruppo::redo() {
  // The default runs the children in order on redo and in reverse on undo; none of them
  // recomputed, so this is the group's only computation.
  QUndoCommand::redo();
  documento_.Ricalcola();
}

void ComandoGruppo::undo() {
  QUndoCommand::undo();
  documento_.Ricalcola();
}
