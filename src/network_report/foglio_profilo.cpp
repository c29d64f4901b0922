/*
 * Lays a profile out on its sheet: fixed margins, the title block, the label column and the band's
 * rows set the frame, and the path's length at the horizontal scale sets the width. The reaches
 * are then grouped, in order, into stretches that share a datum. Intervallo gathers the levels
 * each reach puts on paper, and Piani keeps extending the current stretch while its levels fit the
 * drawing's height at the vertical scale. PianoDelTratto and TrattoNelPunto look things up in the
 * result.
 */
#include "network_report/foglio_profilo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A3 landscape.
constexpr double kLarghezzaA3 = 420;
constexpr double kAltezzaA3 = 297;
constexpr double kMargine = 10;
constexpr double kCartiglio = 24;
constexpr double kEtichette = 48;
constexpr double kRiga = 9;
constexpr double kSpazio = 6;       // between drawing and band, and after the path's end
constexpr double kFrancoPiano = 1;  // m under the lowest invert
constexpr double kTesta = 8;        // mm over the highest level, for the manholes' names

// Starts empty at +∞ and −∞, so the first level added sets both bounds; absent optional levels are
// skipped.
struct Intervallo {
  double minimo = std::numeric_limits<double>::infinity();
  double massimo = -std::numeric_limits<double>::infinity();
  void Aggiungi(const std::optional<double>& quota) {
    if (quota) {
      minimo = std::min(minimo, *quota);
      massimo = std::max(massimo, *quota);
    }
  }
  void Aggiungi(const Intervallo& altro) {
    minimo = std::min(minimo, altro.minimo);
    massimo = std::max(massimo, altro.massimo);
  }
  // Stays empty until some level is added, and merging an empty interval into another changes
  // nothing.
  bool Vuoto() const { return minimo > massimo; }
};

// The levels a reach puts on paper: the ground at its ends and between,
// its inverts and its crowns.
Intervallo LivelliTratto(const Profilo& profilo, std::size_t t) {
  // Reach t runs from manhole t to manhole t+1, so pozzetti needs one more entry than tratti. The
  // ground levels at the ends come from the manholes, while inner points count only if strictly
  // inside the reach.
  const TrattoProfilo& tratto = profilo.tratti[t];
  Intervallo livelli;
  livelli.Aggiungi(profilo.pozzetti[t].quotaTerreno);
  livelli.Aggiungi(profilo.pozzetti[t + 1].quotaTerreno);
  for (const PuntoProfilo& punto : profilo.terreno) {
    if (punto.progressiva > tratto.inizio && punto.progressiva < tratto.fine) {
      livelli.Aggiungi(punto.quota);
    }
  }
  for (const auto& fondo : {tratto.fondoMonte, tratto.fondoValle}) {
    livelli.Aggiungi(fondo);
    if (fondo && tratto.diametroEsterno) {
      // Here the crown uses the outer diameter, so the whole pipe fits in the drawing.
      livelli.Aggiungi(*fondo + *tratto.diametroEsterno);
    }
  }
  return livelli;
}

// Floors one metre below the lowest level: 102.4 gives 101, and an empty interval gives 0.
double Datum(const Intervallo& livelli) {
  return livelli.Vuoto() ? 0 : std::floor(livelli.minimo - kFrancoPiano);
}

std::vector<PianoConfronto> Piani(const Profilo& profilo, double altezzaMetri) {
  std::vector<PianoConfronto> piani;
  Intervallo corrente;
  std::size_t primo = 0;
  for (std::size_t t = 0; t < profilo.tratti.size(); ++t) {
    const Intervallo livelli = LivelliTratto(profilo, t);
    Intervallo prova = corrente;
    prova.Aggiungi(livelli);
    // A stretch fits when its highest level stands at most altezzaMetri above its own datum. With
    // the default scales that is 13.4 m, so over datum 101 levels up to 114.4 fit.
    const bool entra = prova.Vuoto() || prova.massimo - Datum(prova) <= altezzaMetri;
    // t > primo keeps a reach that does not fit even on its own within its stretch rather than
    // closing an empty one. ultimo = t is the manhole where the stretch ends.
    if (!entra && t > primo) {
      piani.push_back({primo, t, Datum(corrente)});
      primo = t;
      corrente = livelli;
    } else {
      corrente = prova;
    }
  }
  // The last stretch is closed after the loop; a profile with no reaches gets none here.
  if (!profilo.tratti.empty()) {
    piani.push_back({primo, profilo.tratti.size(), Datum(corrente)});
  }
  return piani;
}

}  // namespace

const std::vector<RigaChitarra>& RigheChitarra() {
  static const std::vector<RigaChitarra> kRighe = {
      {"Pozzetti", ""},
      {"Distanze progressive", "m"},
      {"Distanze parziali", "m"},
      {"Quote terreno", "m"},
      {"Quote fondo tubo", "m"},
      {"Profondità di scavo", "m"},
      {"Pendenze", "‰"},
      {"Tubazioni", ""},
      {"Portate di progetto", "l/s"},
      {"Riempimento", "%"},
      {"Velocità", "m/s"},
  };
  return kRighe;
}

const PianoConfronto& Foglio::PianoDelTratto(std::size_t tratto) const {
  for (const PianoConfronto& piano : piani) {
    // ultimo is one past the stretch's last reach; a reach beyond every stretch gets the last one.
    if (tratto < piano.ultimo) {
      return piano;
    }
  }
  return piani.back();
}

Foglio ImpaginaProfilo(const Profilo& profilo, const Scale& scale) {
  Foglio foglio;
  foglio.scale = scale;
  foglio.margine = kMargine;
  foglio.altezzaCartiglio = kCartiglio;
  foglio.larghezzaEtichette = kEtichette;
  foglio.altezzaRiga = kRiga;
  foglio.altezza = kAltezzaA3;
  foglio.xOrigine = kMargine + kEtichette + kSpazio;
  // A 500 m path at 1:1000 is 500 mm long, which gives a width of ceil(64 + 500 + 6 + 10) = 580 mm
  // instead of 420.
  const double lunghezza = profilo.Lunghezza() * 1000 / scale.orizzontale;
  // Whole millimetres, as sheets are cut.
  foglio.larghezza =
      std::max(kLarghezzaA3, std::ceil(foglio.xOrigine + lunghezza + kSpazio + kMargine));
  const double altezzaChitarra = kRiga * static_cast<double>(RigheChitarra().size());
  // On A3 the band is 11 rows × 9 = 99 mm with its top at 188, the datum line sits at 182 and the
  // drawing is 142 mm high.
  foglio.yChitarra = kAltezzaA3 - kMargine - altezzaChitarra;
  foglio.yBaseDisegno = foglio.yChitarra - kSpazio;
  foglio.altezzaDisegno = foglio.yBaseDisegno - (kMargine + kCartiglio + kSpazio);
  // The drawing's height, less the room for names, in metres of level: (142 − 8) × 100 / 1000 =
  // 13.4 m.
  foglio.piani = Piani(profilo, (foglio.altezzaDisegno - kTesta) * scale.verticale / 1000);
  if (foglio.piani.empty()) {
    // A default stretch at datum 0 means PianoDelTratto still has a stretch to return for an empty
    // profile.
    foglio.piani.push_back({});
  }
  return foglio;
}

std::optional<std::size_t> TrattoNelPunto(const Profilo& profilo, const Foglio& foglio, double x,
                                          double y) {
  const double fondo =
      foglio.yChitarra + foglio.altezzaRiga * static_cast<double>(RigheChitarra().size());
  // On A3 this accepts y from the drawing's top at 40 mm down to the band's bottom at 287 mm.
  if (y < foglio.yBaseDisegno - foglio.altezzaDisegno || y > fondo) {
    return std::nullopt;
  }
  for (std::size_t t = 0; t < profilo.tratti.size(); ++t) {
    // The range is half-open, so a manhole's x belongs to the reach that starts there.
    if (x >= foglio.X(profilo.tratti[t].inizio) && x < foglio.X(profilo.tratti[t].fine)) {
      return t;
    }
  }
  return std::nullopt;
}
