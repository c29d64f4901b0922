#pragma once

#include <cstdint>
#include <vector>

#include "report/documento_memoria.h"
#include "report/operazioni_word.h"

namespace word {

// One running word processor: its window state and its open documents.
class Istanza {
 public:
  explicit Istanza(Guasto guasto) : guasto_(std::move(guasto)) {}

  void ImpostaGuasto(Guasto guasto) { guasto_ = std::move(guasto); }

  // Called first by every operation: raises when the hook makes it fail.
  void Esegui(Operazione operazione) const { word::Esegui(guasto_, operazione); }

  memoria::Documento& Documento(int id);  // raises when it is no longer open
  memoria::Documento& Attivo();           // raises when no document is open
  int AggiungiDocumento();                // a new blank document, made active

  // The open documents, closed here: from now on they belong to the user.
  std::vector<memoria::Documento> Consegna();

  bool visibile = false;
  std::int32_t statoFinestra = 0;

 private:
  Guasto guasto_;
  std::vector<memoria::Documento> documenti_;
  int attivo_ = 0;
  int ultimoDocumento_ = 0;
};

}  // namespace word
