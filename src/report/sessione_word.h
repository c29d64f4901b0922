#pragma once

#include <memory>
#include <optional>
#include <string>

#include "report/istanza_word.h"
#include "report/oggetti_word.h"
#include "report/operazioni_word.h"
#include "report/videoscrittura.h"

// Word as this program reaches it, for the whole run: the running instance
// once one has been started, and the global object once first used. The
// documents go to the word processor when a report hands them over.
class SessioneWord {
 public:
  explicit SessioneWord(Videoscrittura& videoscrittura) : videoscrittura_(videoscrittura) {}

  void ImpostaGuasto(word::Guasto guasto);

  // The instance already running, or ErroreWord.
  word::Applicazione Attach();

  // A new instance; ErroreWord, describing what is missing, when no word
  // processor is available.
  word::Applicazione Create();

  // Created at its first use, then held.
  const word::Globale& Global();

  // The documents of the instance go to the word processor; the description
  // of the first that could not be shown, if any.
  std::optional<std::string> Consegna();

 private:
  Videoscrittura& videoscrittura_;
  word::Guasto guasto_;
  std::unique_ptr<word::Istanza> istanza_;
  std::optional<word::Globale> globale_;
};
