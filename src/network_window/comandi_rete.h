#pragma once

#include <QUndoCommand>
#include <string>
#include <utility>
#include <vector>

#include "network_window/foglio_rete.h"
#include "network_window/terreno_foglio.h"

class DocumentoRete;

// The edits of the network window, each a command of its undo history, as
// in Qt's undo framework. A command changes the document and, when it stands
// alone, recomputes it; the commands inside a group leave the recomputation
// to the group, so that a paste or a row operation is one step and one
// computation.

// What every command shares: the document, and whether it stands alone.
class ComandoRete : public QUndoCommand {
 protected:
  ComandoRete(DocumentoRete& documento, const QString& testo, QUndoCommand* genitore)
      : QUndoCommand(testo, genitore), documento_(documento), solo_(genitore == nullptr) {}
  // A command that stands alone recomputes; inside a group, the group does.
  void RicalcolaSeSolo();

  DocumentoRete& documento_;

 private:
  bool solo_;
};

struct ModificaCella {
  PosizioneCella cella;
  std::string prima;
  std::string dopo;
};

// New texts in cells of either table.
class ComandoCelle : public ComandoRete {
 public:
  ComandoCelle(DocumentoRete& documento, std::vector<ModificaCella> modifiche, const QString& testo,
               QUndoCommand* genitore = nullptr);
  void redo() override;
  void undo() override;

 private:
  std::vector<ModificaCella> modifiche_;
};

// Rows inserted at the given positions (rising: each where it stands once
// all are in), or the same rows removed.
class ComandoRighe : public ComandoRete {
 public:
  ComandoRighe(DocumentoRete& documento, TabellaFoglio tabella,
               std::vector<std::pair<int, RigaFoglio>> righe, bool inserisce, const QString& testo,
               QUndoCommand* genitore = nullptr);
  void redo() override;
  void undo() override;

 private:
  void Inserisci();
  void Rimuovi();

  TabellaFoglio tabella_;
  std::vector<std::pair<int, RigaFoglio>> righe_;
  bool inserisce_;
};

// A parameter of the form (or the coordinate system, under kChiaveEpsg).
class ComandoParametro : public ComandoRete {
 public:
  ComandoParametro(DocumentoRete& documento, std::string chiave, std::string prima,
                   std::string dopo, const QString& testo, QUndoCommand* genitore = nullptr);
  void redo() override;
  void undo() override;

 private:
  std::string chiave_, prima_, dopo_;
};

// A change of the ground's rows: those of reaches cleared or sampled anew.
class ComandoTerreno : public ComandoRete {
 public:
  ComandoTerreno(DocumentoRete& documento, CambioTerreno cambio, const QString& testo,
                 QUndoCommand* genitore = nullptr);
  void redo() override;
  void undo() override;

 private:
  CambioTerreno cambio_;
};

// The ground's rows following an edit of the tables, last in its group: the
// change is worked out when the edit is first done, against the tables as
// they were, and then only applied and taken back.
class ComandoTerrenoSegue : public ComandoRete {
 public:
  ComandoTerrenoSegue(DocumentoRete& documento, TabellePrima prima, QUndoCommand* genitore);
  void redo() override;
  void undo() override;

 private:
  TabellePrima prima_;  // emptied once the change is known
  bool calcolato_ = false;
  CambioTerreno cambio_;
};

// Several commands as one step, recomputed once.
class ComandoGruppo : public QUndoCommand {
 public:
  ComandoGruppo(DocumentoRete& documento, const QString& testo);
  void redo() override;
  void undo() override;

 private:
  DocumentoRete& documento_;
};
