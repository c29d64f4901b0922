#include "hydraulics/serie_tubazioni.h"

#include <array>

namespace {

constexpr double kMillimetriPerMetro = 1000;

// EN 1401-1, solid-wall PVC-U sewer pipes: outside diameter and nominal wall
// thickness by stiffness class, as a maker quotes them (Plast Mec, "Plain
// wall PVC pipes for drainage and sewage system", dimensions table, EN 1401-1
// certified). Only the sizes quoted there: SN2 has no 110 and 125; 355, 450
// and 710 … 1000 are not listed.
constexpr Tubo kSn2[] = {
    Tubo::DaParete("PVC-U SN2 DE 160", 160, 3.2),  Tubo::DaParete("PVC-U SN2 DE 200", 200, 3.9),
    Tubo::DaParete("PVC-U SN2 DE 250", 250, 4.9),  Tubo::DaParete("PVC-U SN2 DE 315", 315, 6.2),
    Tubo::DaParete("PVC-U SN2 DE 400", 400, 7.9),  Tubo::DaParete("PVC-U SN2 DE 500", 500, 9.8),
    Tubo::DaParete("PVC-U SN2 DE 630", 630, 12.3),
};
constexpr Tubo kSn4[] = {
    Tubo::DaParete("PVC-U SN4 DE 110", 110, 3.2),  Tubo::DaParete("PVC-U SN4 DE 125", 125, 3.2),
    Tubo::DaParete("PVC-U SN4 DE 160", 160, 4.0),  Tubo::DaParete("PVC-U SN4 DE 200", 200, 4.9),
    Tubo::DaParete("PVC-U SN4 DE 250", 250, 6.2),  Tubo::DaParete("PVC-U SN4 DE 315", 315, 7.7),
    Tubo::DaParete("PVC-U SN4 DE 400", 400, 9.8),  Tubo::DaParete("PVC-U SN4 DE 500", 500, 12.3),
    Tubo::DaParete("PVC-U SN4 DE 630", 630, 15.4),
};
constexpr Tubo kSn8[] = {
    Tubo::DaParete("PVC-U SN8 DE 110", 110, 3.2),  Tubo::DaParete("PVC-U SN8 DE 125", 125, 3.7),
    Tubo::DaParete("PVC-U SN8 DE 160", 160, 4.7),  Tubo::DaParete("PVC-U SN8 DE 200", 200, 5.9),
    Tubo::DaParete("PVC-U SN8 DE 250", 250, 7.3),  Tubo::DaParete("PVC-U SN8 DE 315", 315, 9.2),
    Tubo::DaParete("PVC-U SN8 DE 400", 400, 11.7), Tubo::DaParete("PVC-U SN8 DE 500", 500, 14.6),
    Tubo::DaParete("PVC-U SN8 DE 630", 630, 18.4),
};

// Concrete (EN 1916) and vitrified clay (EN 295) pipes are named by their
// nominal internal diameter DN, taken here as the internal diameter. The
// usual DN steps of the two standards from 150 to 2000 mm; the list has not
// been checked against the standards' own size tables.
constexpr Tubo kCalcestruzzoGres[] = {
    Tubo::DaInterno("DN 150", 150),   Tubo::DaInterno("DN 200", 200),
    Tubo::DaInterno("DN 250", 250),   Tubo::DaInterno("DN 300", 300),
    Tubo::DaInterno("DN 350", 350),   Tubo::DaInterno("DN 400", 400),
    Tubo::DaInterno("DN 450", 450),   Tubo::DaInterno("DN 500", 500),
    Tubo::DaInterno("DN 600", 600),   Tubo::DaInterno("DN 700", 700),
    Tubo::DaInterno("DN 800", 800),   Tubo::DaInterno("DN 900", 900),
    Tubo::DaInterno("DN 1000", 1000), Tubo::DaInterno("DN 1200", 1200),
    Tubo::DaInterno("DN 1400", 1400), Tubo::DaInterno("DN 1500", 1500),
    Tubo::DaInterno("DN 1600", 1600), Tubo::DaInterno("DN 1800", 1800),
    Tubo::DaInterno("DN 2000", 2000),
};

constexpr const char* kFonteEn1401 = "EN 1401-1, tubi PVC-U a parete compatta (spessori nominali)";

constexpr std::array<Serie, 4> kSerie = {{
    {"PVC-U SN2 (SDR 51)", kFonteEn1401, kSn2},
    {"PVC-U SN4 (SDR 41)", kFonteEn1401, kSn4},
    {"PVC-U SN8 (SDR 34)", kFonteEn1401, kSn8},
    {"Calcestruzzo / gres (DN = diametro interno)", "EN 1916 (calcestruzzo), EN 295 (gres)",
     kCalcestruzzoGres},
}};

}  // namespace

std::span<const Serie> SerieTubazioni() {
  return kSerie;
}

const Tubo* PrimoTuboAdatto(const Serie& serie, double diametroMinimo) {
  for (const Tubo& tubo : serie.tubi) {
    if (tubo.diametroInterno / kMillimetriPerMetro >= diametroMinimo) {
      return &tubo;
    }
  }
  return nullptr;
}
