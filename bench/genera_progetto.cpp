// Writes a generated network, designed, as a project file: the input of the
// command-line tool's benchmark (bench/zezu_rete.sh).
//   genera_progetto TRATTI FILE.gpkg

#include <cstdio>
#include <cstdlib>
#include <string>

#include "network/geopackage.h"
#include "network/progetto_rete.h"
#include "rete_generata.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) <= 0) {
    std::fputs("Uso: genera_progetto TRATTI FILE.gpkg\n", stderr);
    return 2;
  }
  Rete rete = GeneraRete({.tratti = static_cast<std::size_t>(std::atoi(argv[1]))});
  rete.epsg = 3003;  // Monte Mario / Italy zone 1, metres
  const std::string errore = SalvaGeoPackage(rete, ProgettaRete(rete), argv[2]);
  if (!errore.empty()) {
    std::fprintf(stderr, "%s\n", errore.c_str());
    return 1;
  }
  return 0;
}
