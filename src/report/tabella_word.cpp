#include "report/tabella_word.h"

#include <cmath>

#include "report/errore_word.h"
#include "report/istanza_word.h"
#include "report/selezione_memoria.h"
#include "report/tabelle_memoria.h"

namespace word {

namespace {

constexpr std::int32_t kVero = -1;
constexpr std::int32_t kFalso = 0;
constexpr std::int32_t kInverti = 9999998;
constexpr std::int32_t kSoloColonna = 0;
constexpr std::int32_t kProporzionale = 1;

// A position from 1 … numero turned into an index from 0.
std::size_t Indice(double posizione, std::size_t numero) {
  const double intera = std::nearbyint(posizione);
  if (!(intera >= 1 && intera <= static_cast<double>(numero))) {
    throw ErroreWord("Il membro richiesto dell'insieme non esiste.");
  }
  return static_cast<std::size_t>(intera) - 1;
}

memoria::Intestazione ValoreIntestazione(std::int32_t valore) {
  switch (valore) {
    case kVero:
      return memoria::Intestazione::Si;
    case kFalso:
      return memoria::Intestazione::No;
    case kInverti:
      return memoria::Intestazione::Inverti;
    default:
      throw ErroreWord("Valore non valido per HeadingFormat.");
  }
}

}  // namespace

memoria::Documento& Riferimento::Doc() const {
  return istanza->Documento(documento);
}

void IntervalloCella::InsertAfter(std::string_view testo) const {
  rif_.istanza->Esegui(Operazione::InsertAfter);
  memoria::AccodaACella(memoria::TabellaConId(rif_.Doc(), tabella_), riga_, colonna_, testo);
}

IntervalloCella Cella::Range() const {
  rif_.istanza->Esegui(Operazione::CellRange);
  memoria::TabellaConId(rif_.Doc(), tabella_);
  return IntervalloCella(rif_, tabella_, riga_, colonna_);
}

void Colonna::SetWidth(float punti, std::int32_t stile) const {
  rif_.istanza->Esegui(Operazione::SetWidth);
  if (!(punti > 0 && punti <= memoria::kMassimaLarghezza)) {
    throw ErroreWord("La larghezza della colonna è fuori dall'intervallo consentito.");
  }
  if (stile != kSoloColonna && stile != kProporzionale) {
    throw ErroreWord("Modo di adattamento delle colonne non gestito.");
  }
  memoria::ImpostaLarghezza(memoria::TabellaConId(rif_.Doc(), tabella_), colonna_, punti,
                            stile == kProporzionale);
}

Colonna Colonne::Item(std::int32_t indice) const {
  rif_.istanza->Esegui(Operazione::ColumnsItem);
  const memoria::Tabella& tabella = memoria::TabellaConId(rif_.Doc(), tabella_);
  return Colonna(rif_, tabella_, Indice(indice, tabella.larghezze.size()));
}

void Riga::Select() const {
  rif_.istanza->Esegui(Operazione::RowSelect);
  memoria::Documento& documento = rif_.Doc();
  memoria::SelezionaRighe(documento, memoria::BloccoDellaTabella(documento, tabella_), riga_,
                          riga_);
}

Riga Righe::Item(std::int32_t indice) const {
  rif_.istanza->Esegui(Operazione::RowsItem);
  const memoria::Tabella& tabella = memoria::TabellaConId(rif_.Doc(), tabella_);
  return Riga(rif_, tabella_, Indice(indice, tabella.celle.size()));
}

void Righe::HeadingFormat(std::int32_t valore) const {
  rif_.istanza->Esegui(Operazione::HeadingFormat);
  const memoria::Intestazione intestazione = ValoreIntestazione(valore);
  memoria::ImpostaIntestazione(memoria::TabellaConId(rif_.Doc(), tabella_), prima_, ultima_,
                               intestazione);
}

Cella Tabella::Cell(double riga, std::int16_t colonna) const {
  rif_.istanza->Esegui(Operazione::Cell);
  const memoria::Tabella& tabella = memoria::TabellaConId(rif_.Doc(), tabella_);
  return Cella(rif_, tabella_, Indice(riga, tabella.celle.size()),
               Indice(colonna, tabella.larghezze.size()));
}

Colonne Tabella::Columns() const {
  rif_.istanza->Esegui(Operazione::Columns);
  memoria::TabellaConId(rif_.Doc(), tabella_);
  return Colonne(rif_, tabella_);
}

Righe Tabella::Rows() const {
  rif_.istanza->Esegui(Operazione::Rows);
  const memoria::Tabella& tabella = memoria::TabellaConId(rif_.Doc(), tabella_);
  return Righe(rif_, tabella_, 0, tabella.celle.size() - 1);
}

}  // namespace word
