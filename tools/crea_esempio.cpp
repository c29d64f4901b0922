// Writes the example network that "Apri esempio" opens: a small combined
// sewer designed by corrivazione, a main line of seven reaches with two
// branches joining it, as a designer would enter it. Self-cleansing is
// checked at the mean foul flow against 0.3 m/s, a project's choice for a
// small combined network: the head of branch B, with few inhabitants, shows
// the flag. Built at build time, so
// that the shipped file is always one the program writes.
// Usage: crea_esempio FILE.gpkg
#include <cstdio>
#include <string>

#include "network/geopackage.h"
#include "network/progetto_rete.h"

namespace {

Rete Esempio() {
  Rete rete;
  // Positions in metres on a local grid; the ground falls towards the outlet
  // at P7, a ditch that takes nothing below 104.50 m.
  rete.pozzetti = {
      {"P0", -60, 0, 112.60, {}},   {"P1", 0, 0, 112.05, {}},       {"P2", 60, 0, 111.40, {}},
      {"P3", 120, 0, 110.85, {}},   {"P4", 180, 0, 110.20, {}},     {"P5", 240, 0, 109.60, {}},
      {"P6", 300, 0, 109.05, {}},   {"P7", 360, 0, 108.50, 104.50}, {"A1", 120, 90, 111.90, {}},
      {"A2", 120, 45, 111.30, {}},  {"B0", 240, -135, 111.60, {}},  {"B1", 240, -90, 110.90, {}},
      {"B2", 240, -45, 110.20, {}},
  };
  const auto tratto = [](const char* nome, const char* monte, const char* valle, double area,
                         double phi, double abitanti) {
    Tratto t;
    t.nome = nome;
    t.pozzettoMonte = monte;
    t.pozzettoValle = valle;
    t.area = area;
    t.coeffAfflusso = phi;
    t.abitanti = abitanti;
    return t;
  };
  // The trunk below the first junction in concrete: plastic stops at DE 630.
  const std::string calcestruzzo = "Calcestruzzo / gres (DN = diametro interno)";
  rete.tratti = {
      tratto("T1", "P0", "P1", 0.23, 0.55, 160), tratto("T2", "P1", "P2", 0.30, 0.60, 140),
      tratto("T3", "P2", "P3", 0.28, 0.60, 120), tratto("A1", "A1", "A2", 0.25, 0.45, 80),
      tratto("A2", "A2", "P3", 0.20, 0.50, 70),  tratto("T4", "P3", "P4", 0.35, 0.65, 160),
      tratto("T5", "P4", "P5", 0.33, 0.65, 150), tratto("B1", "B0", "B1", 0.17, 0.40, 40),
      tratto("B2", "B1", "B2", 0.23, 0.45, 60),  tratto("B3", "B2", "P5", 0.25, 0.55, 90),
      tratto("T6", "P5", "P6", 0.40, 0.70, 180), tratto("T7", "P6", "P7", 0.30, 0.70, 130),
  };
  for (Tratto& t : rete.tratti) {
    if (t.nome == "T5" || t.nome == "T6" || t.nome == "T7") {
      t.serie = calcestruzzo;
    }
  }
  rete.parametri = {{"metodo", "corrivazione"},
                    {"tipo_rete", "mista"},
                    {"a", "40"},
                    {"n", "0.35"},
                    {"n_breve", "0.5"},
                    {"scavo_max_m", "4"},
                    {"velocita_min_m_s", "0.3"}};
  return rete;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("uso: crea_esempio FILE.gpkg\n", stderr);
    return 2;
  }
  const Rete rete = Esempio();
  const std::string errore = SalvaGeoPackage(rete, ProgettaRete(rete), argv[1]);
  if (!errore.empty()) {
    std::fprintf(stderr, "%s\n", errore.c_str());
    return 1;
  }
  return 0;
}
