#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "network/rete.h"
#include "network/risultati.h"

// The checks of a network's input and its shape: which reaches cannot be
// computed and why, the problems to list, and the order from the heads
// downstream.

inline constexpr std::size_t kNessuno = static_cast<std::size_t>(-1);

struct TopologiaRete {
  // Per reach, in the network's order: why it cannot be computed, by its own
  // input or shape; empty when it can.
  std::vector<std::optional<std::string>> motivi;
  std::vector<ErroreRete> errori;
  // Reaches from the heads downstream: every reach after those entering its
  // upstream manhole. Reaches on a ring, or below one, are left out.
  std::vector<std::size_t> ordine;
  // Per reach: the reaches entering its upstream manhole.
  std::vector<std::vector<std::size_t>> entranti;
  // Per reach: its manholes (kNessuno where missing or ambiguous), its
  // length, and whether it ends at an outlet.
  std::vector<std::size_t> monte, valle;
  std::vector<double> lunghezze;
  std::vector<bool> alloScarico;
};

TopologiaRete AnalizzaRete(const Rete& rete);
