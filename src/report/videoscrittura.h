#pragma once

#include <string>

#include "report/documento_memoria.h"

// The word processor that finally shows a finished document to the user.
class Videoscrittura {
 public:
  virtual ~Videoscrittura() = default;

  // Empty when documents can be shown; otherwise a short description, for
  // the user, of what is missing.
  virtual std::string Mancante() = 0;

  // Shows the document, untitled and unsaved. Raises ErroreWord with a
  // description for the user, telling where the document is if it was
  // written.
  virtual void Mostra(const memoria::Documento& documento) = 0;
};
