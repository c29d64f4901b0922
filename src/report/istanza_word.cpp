#include "report/istanza_word.h"

#include <algorithm>
#include <string>
#include <utility>

#include "report/errore_word.h"

namespace word {

namespace {

// Word's name for the n-th untitled document of a run.
constexpr const char* kPrefissoNome = "Documento";

}  // namespace

memoria::Documento& Istanza::Documento(int id) {
  const auto trovato = std::find_if(documenti_.begin(), documenti_.end(),
                                    [id](const memoria::Documento& d) { return d.id == id; });
  if (trovato == documenti_.end()) {
    throw ErroreWord("Il documento non è più aperto.");
  }
  return *trovato;
}

memoria::Documento& Istanza::Attivo() {
  if (attivo_ == 0) {
    throw ErroreWord("Impossibile eseguire il comando: nessun documento aperto.");
  }
  return Documento(attivo_);
}

int Istanza::AggiungiDocumento() {
  const int id = ++ultimoDocumento_;
  documenti_.push_back(memoria::NuovoDocumento(id, kPrefissoNome + std::to_string(id)));
  attivo_ = id;
  return id;
}

std::vector<memoria::Documento> Istanza::Consegna() {
  attivo_ = 0;
  return std::exchange(documenti_, {});
}

}  // namespace word
