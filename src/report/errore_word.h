#pragma once

#include "calc/errori.h"

// A call that the word processor refuses: a missing document, table, row or
// column, an argument out of range, or a word processor that cannot be
// reached. The text is the description shown to the user when it is the
// one failure that the report reports.
class ErroreWord : public ErroreEsecuzione {
 public:
  using ErroreEsecuzione::ErroreEsecuzione;
};
