#include "report/oggetti_word.h"

#include <cmath>
#include <string>

#include "report/errore_word.h"
#include "report/istanza_word.h"
#include "report/selezione_memoria.h"
#include "report/tabelle_memoria.h"

namespace word {

namespace {

constexpr float kPuntiMinimi = 1;
constexpr float kPuntiMassimi = 1638;
constexpr std::int32_t kFinestraNormale = 0;
constexpr std::int32_t kFinestraRidotta = 2;

void FuoriIntervallo(const char* cosa) {
  throw ErroreWord(std::string("Valore fuori dall'intervallo consentito per ") + cosa + ".");
}

Riferimento Attivo(Istanza& istanza) {
  return Riferimento{&istanza, istanza.Attivo().id};
}

}  // namespace

Tabella Tabelle::Add(const Intervallo& dove, std::int32_t righe, std::int32_t colonne) const {
  rif_.istanza->Esegui(Operazione::TablesAdd);
  if (dove.Documento() != rif_.documento) {
    throw ErroreWord("L'intervallo appartiene a un altro documento.");
  }
  return Tabella(rif_, memoria::AggiungiTabella(rif_.Doc(), dove.Posizione(), righe, colonne));
}

Tabella Tabelle::Item(std::int32_t posizione) const {
  rif_.istanza->Esegui(Operazione::TablesItem);
  return Tabella(rif_, memoria::IdTabellaAlPosto(rif_.Doc(), posizione));
}

Tabelle Documento::Tables() const {
  rif_.istanza->Esegui(Operazione::Tables);
  rif_.Doc();
  return Tabelle(rif_);
}

Documento Documenti::Add() const {
  istanza_->Esegui(Operazione::DocumentsAdd);
  return Documento(Riferimento{istanza_, istanza_->AggiungiDocumento()});
}

void Carattere::Name(std::string_view nome) const {
  rif_.istanza->Esegui(Operazione::FontName);
  if (nome.empty()) {
    FuoriIntervallo("Font.Name");
  }
  memoria::CambiaCarattere(rif_.Doc(), [&](memoria::Carattere& c) { c.nome = nome; });
}

void Carattere::Size(float punti) const {
  rif_.istanza->Esegui(Operazione::FontSize);
  if (!(punti >= kPuntiMinimi && punti <= kPuntiMassimi)) {
    FuoriIntervallo("Font.Size");
  }
  const float mezziPunti = std::round(punti * 2) / 2;  // Word keeps half points
  memoria::CambiaCarattere(rif_.Doc(), [&](memoria::Carattere& c) { c.punti = mezziPunti; });
}

void FormatoParagrafo::Alignment(std::int32_t allineamento) const {
  rif_.istanza->Esegui(Operazione::Alignment);
  if (allineamento < static_cast<int>(memoria::Allineamento::Sinistra) ||
      allineamento > static_cast<int>(memoria::Allineamento::Giustificato)) {
    FuoriIntervallo("Alignment");
  }
  memoria::Allinea(rif_.Doc(), static_cast<memoria::Allineamento>(allineamento));
}

void Selezione::TypeText(std::string_view testo) const {
  rif_.istanza->Esegui(Operazione::TypeText);
  memoria::ScriviTesto(rif_.Doc(), testo);
}

FormatoParagrafo Selezione::ParagraphFormat() const {
  rif_.istanza->Esegui(Operazione::ParagraphFormat);
  rif_.Doc();
  return FormatoParagrafo(rif_);
}

Carattere Selezione::Font() const {
  rif_.istanza->Esegui(Operazione::Font);
  rif_.Doc();
  return Carattere(rif_);
}

Intervallo Selezione::Range() const {
  rif_.istanza->Esegui(Operazione::Range);
  return Intervallo(rif_, rif_.Doc().selezione.punto);
}

Righe Selezione::Rows() const {
  rif_.istanza->Esegui(Operazione::Rows);
  const memoria::Documento& documento = rif_.Doc();
  if (!memoria::SelezioneInTabella(documento)) {
    throw ErroreWord("Impossibile eseguire il comando: la selezione non è in una tabella.");
  }
  const memoria::Selezione& selezione = documento.selezione;
  const auto& tabella = std::get<memoria::Tabella>(documento.corpo[selezione.punto.blocco]);
  return Righe(rif_, tabella.id, selezione.punto.riga,
               selezione.ultimaRiga.value_or(selezione.punto.riga));
}

std::int32_t Selezione::MoveDown(std::int32_t unita, std::int16_t quante,
                                 std::optional<std::int32_t> estendi) const {
  rif_.istanza->Esegui(Operazione::MoveDown);
  if (unita != kUnitaRiga || estendi.value_or(kSposta) != kSposta) {
    throw ErroreWord("Spostamento della selezione non gestito.");
  }
  return memoria::ScendiRighe(rif_.Doc(), quante);
}

void Applicazione::Visible(bool visibile) const {
  istanza_->Esegui(Operazione::Visible);
  istanza_->visibile = visibile;
}

Applicazione Applicazione::Application() const {
  istanza_->Esegui(Operazione::Application);
  return *this;
}

void Applicazione::WindowState(std::int32_t stato) const {
  istanza_->Esegui(Operazione::WindowState);
  if (stato < kFinestraNormale || stato > kFinestraRidotta) {
    FuoriIntervallo("WindowState");
  }
  istanza_->statoFinestra = stato;
}

Documenti Applicazione::Documents() const {
  istanza_->Esegui(Operazione::Documents);
  return Documenti(*istanza_);
}

Selezione Applicazione::Selection() const {
  istanza_->Esegui(Operazione::Selection);
  return Selezione(Attivo(*istanza_));
}

Selezione Globale::Selection() const {
  istanza_->Esegui(Operazione::Selection);
  return Selezione(Attivo(*istanza_));
}

Documento Globale::ActiveDocument() const {
  istanza_->Esegui(Operazione::ActiveDocument);
  return Documento(Attivo(*istanza_));
}

float Globale::CentimetersToPoints(float centimetri) const {
  istanza_->Esegui(Operazione::CentimetersToPoints);
  return memoria::CentimetriInPunti(centimetri);
}

}  // namespace word
