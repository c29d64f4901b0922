/*
 * Shorthands for tests that write small networks as tables. Pz and Tr build a manhole and a reach
 * with defaults, ParametriBase supplies a rain curve, and Di and Ha read back a named reach's
 * result and its warnings.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/rete.h"
#include "network/risultati.h"

// Small networks written as tables in the tests.

inline Pozzetto Pz(const std::string& nome, std::optional<double> terreno,
                   std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                   std::optional<double> recapito = std::nullopt) {
  // The field order differs from the argument order: terreno comes second among the arguments but
  // fourth in the braces.
  return {nome, x, y, terreno, recapito};
}

inline Tratto Tr(const std::string& nome, const std::string& monte, const std::string& valle,
                 std::optional<double> lunghezza, std::optional<double> area = 0.5,
                 std::optional<double> phi = 0.6, std::optional<double> abitanti = 50) {
  // Unless a row says otherwise, each reach drains 0.5 of area with a runoff coefficient of 0.6
  // and 50 inhabitants.
  Tratto t;
  t.nome = nome;
  t.pozzettoMonte = monte;
  t.pozzettoValle = valle;
  t.lunghezza = lunghezza;
  t.area = area;
  t.coeffAfflusso = phi;
  t.abitanti = abitanti;
  return t;
}

// A rain curve, so that every type of network computes.
inline TestiParametri ParametriBase() {
  return {{"a", "50"}, {"n", "0.35"}, {"n_breve", "0.5"}};
}

inline const RisultatoTratto& Di(const Rete& rete, const RisultatiRete& r,
                                 const std::string& nome) {
  // Results are matched to reaches by position, so r.tratti must be in the same order as
  // rete.tratti. A missing name throws out_of_range with that name.
  for (std::size_t i = 0; i < rete.tratti.size(); ++i) {
    if (rete.tratti[i].nome == nome) {
      return r.tratti[i];
    }
  }
  throw std::out_of_range(nome);
}

inline bool Ha(const RisultatoTratto& r, Segnalazione s) {
  for (const Segnalazione x : r.segnalazioni) {
    if (x == s) {
      return true;
    }
  }
  return false;
}
