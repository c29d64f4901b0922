#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "network/rete.h"

// A realistic network of a given number of reaches, for the tests and the
// benchmarks: a forest of drainage trees of about a hundred reaches each, as
// a town's district drains to one outfall. Each tree grows upstream from its
// outfall; a manhole takes one, two or three incoming reaches, so that most
// manholes with an inflow are junctions. Reaches of 30–60 m with their own
// 0.03–0.15 ha and 10–60 inhabitants; the ground rises upstream by 0.2–3 %,
// now and then 8 % (a steep street, above the maximum slope). Positions in
// metres, lengths typed.
struct OpzioniReteGenerata {
  std::size_t tratti = 1000;
  std::size_t trattiPerAlbero = 100;
  unsigned seme = 17;
};

inline Rete GeneraRete(const OpzioniReteGenerata& o) {
  Rete rete;
  std::mt19937 caso(o.seme);
  std::uniform_real_distribution<double> unif(0, 1);
  const auto tra = [&](double a, double b) { return a + (b - a) * unif(caso); };
  struct Aperto {
    std::size_t pozzetto;
    double angolo;
  };
  std::size_t albero = 0;
  while (rete.tratti.size() < o.tratti) {
    const std::size_t limite = std::min(o.tratti, rete.tratti.size() + o.trattiPerAlbero);
    Pozzetto scarico;
    scarico.nome = "S" + std::to_string(albero);
    scarico.x = 2000.0 * static_cast<double>(albero);
    scarico.y = 0;
    scarico.quotaTerreno = tra(50, 60);
    rete.pozzetti.push_back(scarico);
    std::vector<Aperto> aperti{{rete.pozzetti.size() - 1, std::numbers::pi / 2}};
    for (std::size_t i = 0; !aperti.empty() && rete.tratti.size() < limite; ++i) {
      // A random open manhole, so that the trees have lines of many lengths.
      const std::size_t scelto =
          static_cast<std::size_t>(tra(0, 1) * aperti.size()) % aperti.size();
      const Aperto valle = aperti[scelto];
      aperti.erase(aperti.begin() + static_cast<std::ptrdiff_t>(scelto));
      const double r = unif(caso);
      const int entranti = r < 0.4 ? 1 : r < 0.85 ? 2 : 3;
      for (int e = 0; e < entranti && rete.tratti.size() < limite; ++e) {
        const Pozzetto& v = rete.pozzetti[valle.pozzetto];
        const double lunghezza = tra(30, 60);
        const double pendenzaTerreno = unif(caso) < 0.05 ? 0.08 : tra(0.002, 0.03);
        const double angolo = valle.angolo + (e - (entranti - 1) / 2.0) * 0.8 + tra(-0.2, 0.2);
        Pozzetto m;
        m.nome = "P" + std::to_string(rete.pozzetti.size());
        m.x = *v.x + lunghezza * std::cos(angolo);
        m.y = *v.y + lunghezza * std::sin(angolo);
        m.quotaTerreno = *v.quotaTerreno + pendenzaTerreno * lunghezza;
        Tratto t;
        t.nome = "T" + std::to_string(rete.tratti.size());
        t.pozzettoMonte = m.nome;
        t.pozzettoValle = v.nome;
        t.lunghezza = lunghezza;
        t.area = tra(0.03, 0.15);
        t.coeffAfflusso = tra(0.3, 0.8);
        t.abitanti = std::round(tra(10, 60));
        rete.pozzetti.push_back(m);
        rete.tratti.push_back(t);
        aperti.push_back({rete.pozzetti.size() - 1, angolo});
      }
    }
    ++albero;
  }
  // A rain curve of northern Italy, the concrete series for the trunks and a
  // maximum slope, as a designer sets them.
  rete.parametri = {{"a", "55"},
                    {"n", "0.3"},
                    {"n_breve", "0.5"},
                    {"serie", "Calcestruzzo / gres (DN = diametro interno)"},
                    {"dn_minimo_mm", "300"},
                    {"pendenza_max_permille", "50"}};
  return rete;
}
