/*
 * Keeps the network's sheet, its undo history, the two table models and the last computation with
 * the marks drawn from it. The edits wrap their commands in a ComandoGruppo, CancellaTerreno
 * excepted, and push them, and QUndoStack's push runs redo at once. The commands call the
 * low-level writers here, ScriviCella, InserisciRiga, RimuoviRiga, ScriviParametro and
 * CambiaTerreno, which change foglio_ and tell the models; the group, or a lone command, then
 * calls Ricalcola. Ricalcola reruns the core on the sheet, counts each reach's ground points and
 * rebuilds the marks. Sostituisci swaps the whole sheet and clears the history.
 */
#include "network_window/documento_rete.h"

#include <QUndoStack>
#include <algorithm>
#include <set>

#include "network/dtm.h"
#include "network_window/modello_foglio.h"

namespace {

// The column of a field of the project file; the name's column when the
// error names no field of the table.
int ColonnaDelCampo(TabellaFoglio tabella, const std::string& campo) {
  const std::span<const ColonnaIngresso> colonne = ColonneIngresso(tabella);
  for (std::size_t i = 0; i < colonne.size(); ++i) {
    if (campo == colonne[i].campo) {
      return static_cast<int>(i);
    }
  }
  return kColonnaNome;
}

// Only spaces and tabs count as blank, so an empty string is blank too.
bool CellaVuota(const std::string& testo) {
  return testo.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

DocumentoRete::DocumentoRete(QObject* genitore)
    : QObject(genitore),
      pila_(new QUndoStack(this)),
      pozzetti_(new ModelloFoglio(*this, TabellaFoglio::Pozzetti)),
      tratti_(new ModelloFoglio(*this, TabellaFoglio::Tratti)) {
  // Computed once at the start, so results and marks match the empty sheet before any edit.
  Ricalcola();
}

ModelloFoglio* DocumentoRete::Modello(TabellaFoglio tabella) const {
  return tabella == TabellaFoglio::Pozzetti ? pozzetti_ : tratti_;
}

// The pointer points into segni_ and lasts only until the next Segna.
const std::string* DocumentoRete::Segno(const PosizioneCella& cella) const {
  const auto trovato = segni_.find(cella);
  return trovato == segni_.end() ? nullptr : &trovato->second;
}

const std::string* DocumentoRete::SegnoParametro(const std::string& chiave) const {
  const auto trovato = segniParametri_.find(chiave);
  return trovato == segniParametri_.end() ? nullptr : &trovato->second;
}

std::string DocumentoRete::Parametro(const std::string& chiave) const {
  // The coordinate system lives apart from the other parameters; a missing key reads as empty,
  // just as ScriviParametro erases a key written empty.
  if (chiave == kChiaveEpsg) {
    return foglio_.epsg;
  }
  const auto trovato = foglio_.parametri.find(chiave);
  return trovato == foglio_.parametri.end() ? std::string() : trovato->second;
}

void DocumentoRete::ModificaCelle(std::vector<ModificaCella> modifiche, const QString& testo) {
  // Changes that keep the text are dropped, and nothing is pushed when none remain, so the history
  // gains no empty step.
  std::erase_if(modifiche, [](const ModificaCella& m) { return m.prima == m.dopo; });
  if (modifiche.empty()) {
    return;
  }
  auto* gruppo = new ComandoGruppo(*this, testo);
  new ComandoCelle(*this, std::move(modifiche), testo, gruppo);
  // No row moves, so the origins are the identity.
  Spingi(gruppo, TabellaFoglio::Tratti, OriginiStesse(foglio_.tratti.size()));
}

void DocumentoRete::Spingi(ComandoGruppo* gruppo, TabellaFoglio tabella, OriginiRighe origini) {
  // Runs before the push, so the snapshot holds the tables as they were before the edit; the
  // edited table's origins replace the identity, and the ground command is created after its
  // siblings so it runs last in the group.
  if (!foglio_.terreno.empty()) {
    TabellePrima prima{foglio_.pozzetti, foglio_.tratti, OriginiStesse(foglio_.pozzetti.size()),
                       OriginiStesse(foglio_.tratti.size())};
    (tabella == TabellaFoglio::Pozzetti ? prima.originiPozzetti : prima.originiTratti) =
        std::move(origini);
    new ComandoTerrenoSegue(*this, std::move(prima), gruppo);
  }
  pila_->push(gruppo);
}

void DocumentoRete::Incolla(const PosizioneCella& inizio,
                            const std::vector<std::vector<std::string>>& blocco) {
  const TabellaFoglio tabella = inizio.tabella;
  const int colonne = static_cast<int>(ColonneIngresso(tabella).size());
  const int righeOra = static_cast<int>(foglio_.Righe(tabella).size());
  // Rows needed past the end are added with new names first: with three rows, pasting two at row 2
  // needs four, so one row is added at 3.
  const int righeServono = inizio.riga + static_cast<int>(blocco.size());
  auto* gruppo = new ComandoGruppo(*this, tr("Incolla"));
  std::vector<int> aggiunte;
  if (righeServono > righeOra) {
    const std::vector<std::string> nomi =
        NuoviNomi(foglio_.Righe(tabella), tabella, righeServono - righeOra);
    std::vector<std::pair<int, RigaFoglio>> nuove;
    for (int riga = righeOra; riga < righeServono; ++riga) {
      RigaFoglio celle = RigaVuota(tabella);
      celle[kColonnaNome] = nomi[riga - righeOra];
      nuove.emplace_back(riga, std::move(celle));
      aggiunte.push_back(riga);
    }
    new ComandoRighe(*this, tabella, std::move(nuove), true, tr("Aggiungi righe"), gruppo);
  }
  std::vector<ModificaCella> modifiche;
  for (std::size_t i = 0; i < blocco.size(); ++i) {
    const int riga = inizio.riga + static_cast<int>(i);
    for (std::size_t j = 0; j < blocco[i].size(); ++j) {
      const int colonna = inizio.colonna + static_cast<int>(j);
      if (colonna >= colonne) {
        break;  // what lies beyond the inputs is not pasted
      }
      // Cells of rows still to be added have no text before the paste and are taken as empty.
      const std::string prima =
          riga < righeOra ? foglio_.Righe(tabella)[riga][colonna] : std::string();
      modifiche.push_back({{tabella, riga, colonna}, prima, blocco[i][j]});
    }
  }
  new ComandoCelle(*this, std::move(modifiche), tr("Incolla"), gruppo);
  // The sheet has not changed yet, so the size passed is the one before the insertion.
  Spingi(gruppo, tabella, OriginiDopoInserimento(foglio_.Righe(tabella).size(), aggiunte));
}

void DocumentoRete::InserisciRighe(TabellaFoglio tabella, int posizione, int quante) {
  if (quante <= 0) {
    return;
  }
  // A position outside the table is clamped to its start or end; a count of zero or less does
  // nothing.
  posizione = std::clamp(posizione, 0, static_cast<int>(foglio_.Righe(tabella).size()));
  const std::vector<std::string> nomi = NuoviNomi(foglio_.Righe(tabella), tabella, quante);
  std::vector<std::pair<int, RigaFoglio>> righe;
  std::vector<int> posizioni;
  for (int i = 0; i < quante; ++i) {
    RigaFoglio celle = RigaVuota(tabella);
    celle[kColonnaNome] = nomi[i];
    righe.emplace_back(posizione + i, std::move(celle));
    posizioni.push_back(posizione + i);
  }
  auto* gruppo = new ComandoGruppo(*this, tr("Inserisci righe"));
  new ComandoRighe(*this, tabella, std::move(righe), true, tr("Inserisci righe"), gruppo);
  Spingi(gruppo, tabella, OriginiDopoInserimento(foglio_.Righe(tabella).size(), posizioni));
}

void DocumentoRete::EliminaRighe(TabellaFoglio tabella, std::vector<int> righe) {
  // The set drops duplicates and orders the rows; rows out of range are skipped, and a copy of
  // each removed row is kept so undo can put it back.
  std::set<int> scelte(righe.begin(), righe.end());
  std::vector<std::pair<int, RigaFoglio>> tolte;
  std::vector<int> posizioni;
  for (int riga : scelte) {
    if (riga >= 0 && riga < static_cast<int>(foglio_.Righe(tabella).size())) {
      tolte.emplace_back(riga, foglio_.Righe(tabella)[riga]);
      posizioni.push_back(riga);
    }
  }
  if (tolte.empty()) {
    return;
  }
  auto* gruppo = new ComandoGruppo(*this, tr("Elimina righe"));
  new ComandoRighe(*this, tabella, std::move(tolte), false, tr("Elimina righe"), gruppo);
  Spingi(gruppo, tabella, OriginiDopoRimozione(foglio_.Righe(tabella).size(), posizioni));
}

void DocumentoRete::CancellaTerreno(const std::vector<int>& righe) {
  std::set<std::string> tratti;
  for (int riga : righe) {
    if (riga >= 0 && riga < static_cast<int>(foglio_.tratti.size())) {
      tratti.insert(foglio_.tratti[riga][kColonnaNome]);
    }
  }
  // Replaces the chosen reaches' ground rows with none; the command is pushed alone, so it
  // recomputes by itself.
  CambioTerreno cambio = SostituisciTerreno(foglio_.terreno, tratti, {});
  if (!cambio.Vuoto()) {
    pila_->push(new ComandoTerreno(*this, std::move(cambio), tr("Cancella terreno del tratto")));
  }
}

void DocumentoRete::ApplicaDtm(const QuoteDtm& quote, bool sostituisci, char separatoreDecimale) {
  const int colonna = ColonnaDelCampo(TabellaFoglio::Pozzetti, "quota_terreno");
  std::vector<ModificaCella> modifiche;
  for (const QuoteDtm::QuotaPozzetto& q : quote.quote) {
    // Levels for manholes past the table's end are ignored.
    if (q.pozzetto < foglio_.pozzetti.size()) {
      const int riga = static_cast<int>(q.pozzetto);
      modifiche.push_back({{TabellaFoglio::Pozzetti, riga, colonna},
                           foglio_.pozzetti[riga][colonna],
                           TestoNumero(q.quota, separatoreDecimale)});
    }
  }
  // Drops levels equal to the cell's text and, unless replacing, every cell that already holds
  // something besides blanks.
  std::erase_if(modifiche, [sostituisci](const ModificaCella& m) {
    return m.prima == m.dopo || (!sostituisci && !CellaVuota(m.prima));
  });
  const std::set<std::string> campionati(quote.trattiCampionati.begin(),
                                         quote.trattiCampionati.end());
  CambioTerreno cambio = SostituisciTerreno(foglio_.terreno, campionati, quote.punti);
  // The same rows sampled again are no change to undo.
  std::vector<PuntoTerreno> tolti;
  // Only the points are compared, without their positions.
  for (const auto& [posizione, punto] : cambio.tolti) {
    tolti.push_back(punto);
  }
  const bool stessoTerreno = tolti == cambio.aggiunti;
  // With neither cells nor ground to change, nothing is pushed.
  if (modifiche.empty() && stessoTerreno) {
    return;
  }
  const QString testo = tr("Quote terreno da DTM");
  auto* gruppo = new ComandoGruppo(*this, testo);
  if (!modifiche.empty()) {
    new ComandoCelle(*this, std::move(modifiche), testo, gruppo);
  }
  if (!stessoTerreno) {
    new ComandoTerreno(*this, std::move(cambio), testo, gruppo);
  }
  pila_->push(gruppo);
}

int DocumentoRete::PuntiTerreno(const std::string& tratto) const {
  const auto trovato = puntiTerreno_.find(tratto);
  // Counts from the last Ricalcola; a reach with no ground rows gives 0.
  return trovato == puntiTerreno_.end() ? 0 : trovato->second;
}

void DocumentoRete::ImpostaParametri(
    const std::vector<std::pair<std::string, std::string>>& valori) {
  auto* gruppo = new ComandoGruppo(*this, tr("Parametri"));
  for (const auto& [chiave, testo] : valori) {
    const std::string prima = Parametro(chiave);
    if (prima != testo) {
      new ComandoParametro(*this, chiave, prima, testo, tr("Parametro"), gruppo);
    }
  }
  // A group with no child was never pushed, so it is deleted here; once pushed, the stack owns it.
  if (gruppo->childCount() == 0) {
    delete gruppo;
    return;
  }
  pila_->push(gruppo);
}

void DocumentoRete::RinominaPozzetto(int riga, const std::string& nome, bool ancheNeiTratti) {
  // riga must be a row of the manholes' table.
  const std::string vecchio = foglio_.pozzetti[riga][kColonnaNome];
  std::vector<ModificaCella> modifiche = {
      {{TabellaFoglio::Pozzetti, riga, kColonnaNome}, vecchio, nome}};
  // With ancheNeiTratti, every upstream or downstream cell holding exactly the old name is renamed
  // too, in the same step.
  for (int t = 0; ancheNeiTratti && t < static_cast<int>(foglio_.tratti.size()); ++t) {
    for (int colonna : {kColonnaMonte, kColonnaValle}) {
      if (foglio_.tratti[t][colonna] == vecchio) {
        modifiche.push_back({{TabellaFoglio::Tratti, t, colonna}, vecchio, nome});
      }
    }
  }
  // Through ModificaCelle, so renaming to the same name adds nothing to the history.
  ModificaCelle(std::move(modifiche), tr("Rinomina pozzetto"));
}

void DocumentoRete::Sostituisci(FoglioRete foglio) {
  // The history is cleared first, since its commands name rows of the old sheet.
  pila_->clear();
  // Both models are told before and after the swap, so views reload rather than track single rows.
  pozzetti_->InizioAzzeramento();
  tratti_->InizioAzzeramento();
  foglio_ = std::move(foglio);
  pozzetti_->FineAzzeramento();
  tratti_->FineAzzeramento();
  Ricalcola();
  emit Sostituito();
}

void DocumentoRete::ScriviCella(const PosizioneCella& cella, const std::string& testo) {
  foglio_.Righe(cella.tabella)[cella.riga][cella.colonna] = testo;
  // The model is told of the single cell so views repaint it.
  Modello(cella.tabella)->CellaCambiata(cella.riga, cella.colonna);
}

void DocumentoRete::InserisciRiga(TabellaFoglio tabella, int posizione, const RigaFoglio& riga) {
  std::vector<RigaFoglio>& righe = foglio_.Righe(tabella);
  Modello(tabella)->InizioInserimento(posizione);
  righe.insert(righe.begin() + posizione, riga);
  // The results keep one row per reach until the recomputation.
  if (tabella == TabellaFoglio::Tratti) {
    // Clamped to the results' size, so a position past their end appends.
    calcolo_.risultati.tratti.insert(
        calcolo_.risultati.tratti.begin() +
            std::min<std::ptrdiff_t>(posizione, calcolo_.risultati.tratti.size()),
        RisultatoTratto{});
  }
  Modello(tabella)->FineInserimento();
}

void DocumentoRete::RimuoviRiga(TabellaFoglio tabella, int posizione) {
  std::vector<RigaFoglio>& righe = foglio_.Righe(tabella);
  Modello(tabella)->InizioRimozione(posizione);
  righe.erase(righe.begin() + posizione);
  std::vector<RisultatoTratto>& risultati = calcolo_.risultati.tratti;
  // A position past the results' end removes no result.
  if (tabella == TabellaFoglio::Tratti && posizione < static_cast<int>(risultati.size())) {
    risultati.erase(risultati.begin() + posizione);
  }
  Modello(tabella)->FineRimozione();
}

void DocumentoRete::ScriviParametro(const std::string& chiave, const std::string& testo) {
  // EPSG is stored even when empty; the other keys are erased when written empty.
  if (chiave == kChiaveEpsg) {
    foglio_.epsg = testo;
  } else if (testo.empty()) {
    foglio_.parametri.erase(chiave);
  } else {
    foglio_.parametri[chiave] = testo;
  }
  emit ParametroCambiato(chiave);
}

void DocumentoRete::CambiaTerreno(const CambioTerreno& cambio, bool indietro) {
  // Undo takes the change back from the same record redo applied.
  indietro ? Annulla(foglio_.terreno, cambio) : Applica(foglio_.terreno, cambio);
}

void DocumentoRete::Ricalcola() {
  // Marks are drawn after the computation they come from, and the models refresh only once both
  // are ready.
  calcolo_ = CalcolaFoglio(foglio_);
  puntiTerreno_.clear();
  for (const PuntoTerreno& punto : foglio_.terreno) {
    ++puntiTerreno_[punto.tratto];
  }
  Segna();
  pozzetti_->Ricalcolato();
  tratti_->Ricalcolato();
  emit Ricalcolato();
}

// The cells that do not read, and those the core's errors name.
void DocumentoRete::Segna() {
  // Order matters: unreadable cells are marked first by assignment, and the core's errors use
  // try_emplace, so an earlier mark, or the first of several errors on a cell, stays.
  segni_.clear();
  segniParametri_.clear();
  for (const CellaErrata& errata : calcolo_.celleErrate) {
    segni_[errata.cella] = AttesoDa(errata.cella.tabella, errata.cella.colonna);
  }
  for (const std::string& chiave : calcolo_.parametriErrati) {
    segniParametri_[chiave] =
        chiave == kChiaveEpsg
            ? "Serve il codice EPSG del sistema di riferimento, un numero intero, oppure nulla."
            : "Serve un numero, con il punto o la virgola come separatore decimale, oppure nulla.";
  }
  for (const ErroreRete& errore : calcolo_.risultati.errori) {
    if (errore.oggetto == ErroreRete::Oggetto::Parametri) {
      segniParametri_.try_emplace(errore.campo, errore.messaggio);
      continue;
    }
    const TabellaFoglio tabella = errore.oggetto == ErroreRete::Oggetto::Tratto
                                      ? TabellaFoglio::Tratti
                                      : TabellaFoglio::Pozzetti;
    const int colonna = ColonnaDelCampo(tabella, errore.campo);
    const std::vector<RigaFoglio>& righe = foglio_.Righe(tabella);
    // An error names its object by name, so every row bearing that name is marked.
    for (int riga = 0; riga < static_cast<int>(righe.size()); ++riga) {
      if (righe[riga][kColonnaNome] == errore.nome) {
        segni_.try_emplace({tabella, riga, colonna}, errore.messaggio);
      }
    }
  }
}
