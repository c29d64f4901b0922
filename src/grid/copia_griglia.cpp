#include "grid/copia_griglia.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

std::string Linea(const CelleGriglia& griglia, int riga, int prima, int ultima,
                  const std::set<std::pair<int, int>>* scelte) {
  std::string linea;
  for (int colonna = prima; colonna <= ultima; ++colonna) {
    if (colonna > prima) {
      linea += '\t';
    }
    if (scelte == nullptr || scelte->count({riga, colonna}) > 0) {
      linea += griglia.Testo(riga, colonna);
    }
  }
  return linea + "\n";
}

}  // namespace

std::string TestoCopiato(const CelleGriglia& griglia, const std::vector<CellaGriglia>& selezione,
                         bool righeIntere) {
  if (selezione.empty()) {
    return {};
  }
  std::string testo;
  const int ultimaColonna = CelleGriglia::kColonne - 1;
  if (righeIntere) {
    std::set<int> righe;
    for (const CellaGriglia& cella : selezione) {
      righe.insert(cella.riga);
    }
    for (int riga = 0; riga < CelleGriglia::kRigheFisse; ++riga) {
      testo += Linea(griglia, riga, 0, ultimaColonna, nullptr);
    }
    for (int riga : righe) {
      testo += Linea(griglia, riga, 0, ultimaColonna, nullptr);
    }
    return testo;
  }
  std::set<std::pair<int, int>> scelte;
  int primaRiga = selezione.front().riga, ultimaRiga = primaRiga;
  int primaColonna = selezione.front().colonna, colonnaFinale = primaColonna;
  for (const CellaGriglia& cella : selezione) {
    scelte.insert({cella.riga, cella.colonna});
    primaRiga = std::min(primaRiga, cella.riga);
    ultimaRiga = std::max(ultimaRiga, cella.riga);
    primaColonna = std::min(primaColonna, cella.colonna);
    colonnaFinale = std::max(colonnaFinale, cella.colonna);
  }
  for (int riga = primaRiga; riga <= ultimaRiga; ++riga) {
    testo += Linea(griglia, riga, primaColonna, colonnaFinale, &scelte);
  }
  return testo;
}
