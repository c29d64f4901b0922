#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "network_window/comandi_rete.h"
#include "network_window/foglio_rete.h"
#include "network_window/terreno_foglio.h"

struct QuoteDtm;

class ModelloFoglio;
class QUndoStack;

// One project of the network window: the tables' texts, its undo history,
// and the results of the last computation, with the marks they put on cells
// and parameters. Every edit goes through the undo history; each one
// recomputes the whole network.
class DocumentoRete : public QObject {
  Q_OBJECT

 public:
  explicit DocumentoRete(QObject* genitore = nullptr);

  const FoglioRete& Foglio() const { return foglio_; }
  const CalcoloFoglio& Calcolo() const { return calcolo_; }
  QUndoStack* Pila() const { return pila_; }
  ModelloFoglio* Modello(TabellaFoglio tabella) const;

  // The sentence that explains a marked cell or parameter; none when
  // unmarked.
  const std::string* Segno(const PosizioneCella& cella) const;
  const std::string* SegnoParametro(const std::string& chiave) const;

  // The edits, each one step of the history. Nothing is pushed when nothing
  // changes.
  void ModificaCelle(std::vector<ModificaCella> modifiche, const QString& testo);
  // A block of texts from the cell given, rows added below as needed.
  void Incolla(const PosizioneCella& inizio, const std::vector<std::vector<std::string>>& blocco);
  // Empty rows with fresh names, before the row given.
  void InserisciRighe(TabellaFoglio tabella, int posizione, int quante);
  void EliminaRighe(TabellaFoglio tabella, std::vector<int> righe);
  // Parameters given together, one step: a law and its coefficient.
  void ImpostaParametri(const std::vector<std::pair<std::string, std::string>>& valori);
  // A manhole's new name, in its row and in every reach that names it.
  void RinominaPozzetto(int riga, const std::string& nome, bool ancheNeiTratti);

  // The ground's rows of the reaches in these rows taken out, one step.
  void CancellaTerreno(const std::vector<int>& righe);
  // What the terrain model gives, one step: the manholes' ground levels and
  // the rows of the reaches it sampled. Unless replacing them all, a level
  // typed that does not read stays for the user to mend.
  void ApplicaDtm(const QuoteDtm& quote, bool sostituisci, char separatoreDecimale);
  // How many rows of ground the reach of that name has.
  int PuntiTerreno(const std::string& tratto) const;

  // Another project in place of this one, with a clean history.
  void Sostituisci(FoglioRete foglio);

  // What the commands do; the window does not call these.
  void ScriviCella(const PosizioneCella& cella, const std::string& testo);
  void InserisciRiga(TabellaFoglio tabella, int posizione, const RigaFoglio& riga);
  void RimuoviRiga(TabellaFoglio tabella, int posizione);
  void ScriviParametro(const std::string& chiave, const std::string& testo);
  void CambiaTerreno(const CambioTerreno& cambio, bool indietro);
  void Ricalcola();

  // The text of a parameter, or of the coordinate system.
  std::string Parametro(const std::string& chiave) const;

 signals:
  void Ricalcolato();
  void ParametroCambiato(const std::string& chiave);
  void Sostituito();

 private:
  void Segna();
  // Pushes the edit's group, with the ground's rows following it, given
  // where the rows of the table it changes go; the other keeps its rows.
  void Spingi(ComandoGruppo* gruppo, TabellaFoglio tabella, OriginiRighe origini);

  FoglioRete foglio_;
  CalcoloFoglio calcolo_;
  QUndoStack* pila_;
  ModelloFoglio* pozzetti_;
  ModelloFoglio* tratti_;
  std::map<PosizioneCella, std::string> segni_;
  std::map<std::string, std::string> segniParametri_;
  std::unordered_map<std::string, int> puntiTerreno_;
};
