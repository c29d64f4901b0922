#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The full path of an executable program found in a search path written
// like PATH ("dir:dir:…"), or empty. A name with a slash is taken as a path.
std::string TrovaProgramma(std::string_view nome, std::string_view percorsoRicerca);

// How a detached program went: still running or ended well after the wait
// (codice 0), or ended at once with a failure (the exit code; 128 + the
// signal's number when killed; -1 when it could not be started at all).
struct EsitoAvvio {
  static constexpr int kNonAvviato = -1;
  static constexpr int kNonEseguibile = 127;  // the shell's code for a program that cannot run
  static constexpr int kSegnale = 128;

  int codice = 0;
  bool Riuscito() const { return codice == 0; }
};

// Starts a program on its own, in a new session with no terminal and no
// inherited files, so that it outlives this program and needs nothing from
// it; waits at most attesa to see whether it fails at once.
EsitoAvvio AvviaStaccato(const std::string& programma, const std::vector<std::string>& argomenti,
                         std::chrono::milliseconds attesa);

// Runs a program and returns what it wrote on standard output, when it ends
// well within attesa; otherwise it is stopped and the result is empty.
std::optional<std::string> LeggiUscita(const std::string& programma,
                                       const std::vector<std::string>& argomenti,
                                       std::chrono::milliseconds attesa);
