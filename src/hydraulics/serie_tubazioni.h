#pragma once

#include <span>

// Commercial pipe series, with the standard each comes from. Diameters in
// millimetres, as the standards give them.

struct Tubo {
  const char* nome;        // "PVC-U SN8 DE 315", "DN 300"
  double diametroEsterno;  // mm; 0 where the series is named by its internal diameter
  double diametroInterno;  // mm

  // A plastic pipe from its outside diameter and nominal wall thickness.
  static constexpr Tubo DaParete(const char* nome, double esterno, double spessore) {
    return {nome, esterno, esterno - 2 * spessore};
  }
  // A pipe named by its nominal internal diameter.
  static constexpr Tubo DaInterno(const char* nome, double interno) { return {nome, 0, interno}; }
};

struct Serie {
  const char* nome;            // "PVC-U SN8 (SDR 34)"
  const char* fonte;           // the standard and table the sizes come from
  std::span<const Tubo> tubi;  // by rising internal diameter
};

// The series the sizing offers, in the order of the list.
std::span<const Serie> SerieTubazioni();

// The first pipe of the series whose internal diameter is at least
// diametroMinimo (m); nullptr when even the largest is smaller.
const Tubo* PrimoTuboAdatto(const Serie& serie, double diametroMinimo);
