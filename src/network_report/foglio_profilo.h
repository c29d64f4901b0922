#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "network_report/profilo.h"

// Where a profile stands on its sheet, at true scale: the sheet's size, the
// title block, the drawing, the data band (chitarra) under it, and the datum
// (piano di confronto) of each stretch. Lengths on paper in millimetres,
// from the sheet's top left corner, y downwards.

struct Scale {
  double orizzontale = 1000;  // 1:1000
  double verticale = 100;     // 1:100

  // What the levels are multiplied by in a drawing at 1:1 horizontally.
  double Esagerazione() const { return orizzontale / verticale; }
};

// A stretch of the path drawn over one datum: from manhole primo to manhole
// ultimo (indices of the profile's manholes).
struct PianoConfronto {
  std::size_t primo = 0, ultimo = 0;
  double quota = 0;  // m
};

// The rows of the data band, in their order, each with its label and unit.
struct RigaChitarra {
  const char* titolo;
  const char* unita;  // empty for none
};
const std::vector<RigaChitarra>& RigheChitarra();

struct Foglio {
  Scale scale;
  double larghezza = 0, altezza = 0;  // mm
  double margine = 0;
  double altezzaCartiglio = 0;    // the title block, across the top
  double larghezzaEtichette = 0;  // the band's labels, at the left
  double altezzaRiga = 0;         // of each row of the band
  double xOrigine = 0;            // x of the path's head
  double yBaseDisegno = 0;        // y of every datum line
  double altezzaDisegno = 0;      // above the datum line, mm
  double yChitarra = 0;           // the band's top
  std::vector<PianoConfronto> piani;

  double X(double progressiva) const { return xOrigine + progressiva * 1000 / scale.orizzontale; }
  double Y(double quota, const PianoConfronto& piano) const {
    return yBaseDisegno - (quota - piano.quota) * 1000 / scale.verticale;
  }
  // The datum of the stretch that holds reach t.
  const PianoConfronto& PianoDelTratto(std::size_t tratto) const;
};

// A3 landscape, or longer when the path needs it. Each datum is a whole
// metre, at least a metre under the lowest invert of its stretch; a stretch
// ends at the manhole after which the levels would no longer fit the
// drawing's height at the vertical scale. A single reach that does not fit
// on its own keeps its stretch and runs off the top.
Foglio ImpaginaProfilo(const Profilo& profilo, const Scale& scale);

// The reach drawn at a point of the sheet (mm): within its stretch of the
// path, between the drawing's top and the band's bottom. None elsewhere.
std::optional<std::size_t> TrattoNelPunto(const Profilo& profilo, const Foglio& foglio, double x,
                                          double y);
