#include "grid/griglia.h"

Intero16 IndiceCella(Intero16 riga, Intero16 colonna, const CelleGriglia& griglia) {
  // Computed in 64 bits, so only the final narrowing can overflow.
  const long long indice =
      static_cast<long long>(static_cast<int>(riga)) * static_cast<int>(griglia.Cols()) +
      static_cast<int>(colonna);
  return Intero16(indice);
}

void ScriviCella(const std::string& testo, Intero16 riga, Intero16 colonna, CelleGriglia& griglia) {
  griglia.SetTextArray(IndiceCella(riga, colonna, griglia), testo);
}
