#include "report/sessione_word.h"

#include "report/errore_word.h"

namespace {

const char* const kNessunaIstanza = "Nessun programma di videoscrittura in esecuzione.";

}  // namespace

void SessioneWord::ImpostaGuasto(word::Guasto guasto) {
  guasto_ = std::move(guasto);
  if (istanza_) {
    istanza_->ImpostaGuasto(guasto_);
  }
}

word::Applicazione SessioneWord::Attach() {
  word::Esegui(guasto_, word::Operazione::Attach);
  if (!istanza_) {
    throw ErroreWord(kNessunaIstanza);
  }
  return word::Applicazione(*istanza_);
}

word::Applicazione SessioneWord::Create() {
  word::Esegui(guasto_, word::Operazione::Create);
  const std::string mancante = videoscrittura_.Mancante();
  if (!mancante.empty()) {
    throw ErroreWord(mancante);
  }
  istanza_ = std::make_unique<word::Istanza>(guasto_);
  globale_.reset();  // it belonged to the instance replaced
  return word::Applicazione(*istanza_);
}

const word::Globale& SessioneWord::Global() {
  if (!globale_) {
    word::Esegui(guasto_, word::Operazione::Global);
    if (!istanza_) {
      throw ErroreWord(kNessunaIstanza);
    }
    globale_.emplace(*istanza_);
  }
  return *globale_;
}

std::optional<std::string> SessioneWord::Consegna() {
  if (!istanza_) {
    return std::nullopt;
  }
  std::optional<std::string> errore;
  for (const memoria::Documento& documento : istanza_->Consegna()) {
    try {
      videoscrittura_.Mostra(documento);
    } catch (const std::exception& e) {
      errore = errore.value_or(e.what());
    }
  }
  return errore;
}
