#pragma once

#include "network/rete.h"

// A small storm and foul network with a junction and a steep street: T2
// runs down a 16 % slope at the maximum slope of 50 ‰, so its invert drops
// at P2 below the one of T1 arriving there. Ground sampled along T3.
inline Rete ReteConSalto() {
  Rete rete;
  rete.pozzetti = {
      {"P1", 0, 0, 106.0, std::nullopt},  {"P2", 50, 0, 105.2, std::nullopt},
      {"P3", 100, 0, 97.2, std::nullopt}, {"P4", 170, 0, 96.8, std::nullopt},
      {"P5", 230, 0, 96.3, std::nullopt}, {"L1", 100, 40, 98.5, std::nullopt},
  };
  const auto tratto = [](const char* nome, const char* monte, const char* valle, double l) {
    Tratto t;
    t.nome = nome;
    t.pozzettoMonte = monte;
    t.pozzettoValle = valle;
    t.lunghezza = l;
    t.area = 0.6;
    t.coeffAfflusso = 0.6;
    t.abitanti = 80;
    return t;
  };
  rete.tratti = {tratto("T1", "P1", "P2", 50), tratto("T2", "P2", "P3", 50),
                 tratto("T3", "P3", "P4", 70), tratto("T4", "P4", "P5", 60),
                 tratto("L1", "L1", "P4", 40)};
  rete.parametri = {
      {"a", "50"}, {"n", "0.35"}, {"n_breve", "0.5"}, {"pendenza_max_permille", "50"}};
  rete.terrenoTratti = {{"T3", 20, 97.4}, {"T3", 45, 96.9}};
  return rete;
}
