#include "hydraulics/sezione_esatta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

TEST(SezioneEsatta, ClosedFormsAtTheCardinalDepths) {
  const double d = 0.8;
  const struct {
    const char* caso;
    double riempimento, angolo, area, contorno, larghezza;
  } casi[] = {
      {"empty", 0, 0, 0, 0, 0},
      {"quarter", 0.25, 2 * pi / 3, d * d / 8 * (2 * pi / 3 - std::sqrt(3.0) / 2), pi / 3 * d,
       std::sqrt(3.0) / 2 * d},
      {"half", 0.5, pi, pi * d * d / 8, pi * d / 2, d},
      {"three quarters", 0.75, 4 * pi / 3, d * d / 8 * (4 * pi / 3 + std::sqrt(3.0) / 2),
       2 * pi / 3 * d, std::sqrt(3.0) / 2 * d},
      {"full", 1, 2 * pi, pi * d * d / 4, pi * d, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    const SezioneBagnata s = SezioneEsatta(d, c.riempimento);
    EXPECT_NEAR(s.angolo, c.angolo, 1e-15);
    EXPECT_NEAR(s.area, c.area, 1e-15);
    EXPECT_NEAR(s.contorno, c.contorno, 1e-15);
    EXPECT_NEAR(s.larghezza, c.larghezza, 1e-15);
    EXPECT_EQ(s.raggioIdraulico, c.area == 0 ? 0 : s.area / s.contorno);
  }
  EXPECT_NEAR(SezioneEsatta(d, 1).raggioIdraulico, d / 4, 1e-15);
}

// θ − sin θ and arccos(1 − 2h/D) lose every digit for a thin film: the
// arccosine of 1 − 1e-20 is 0, the difference of two equal numbers is 0. The
// section must still have its area, compared here with the series of the
// segment: with β = θ/2 = 2 arcsin √y ≈ 2 √y (1 + y/6),
// A = D²/4 (β − sin β cos β) ≈ (4/3) D² y^{3/2} (1 + y/2) (1 − 4y/5).
TEST(SezioneEsatta, ThinFilmsKeepTheirAreaToFullPrecision) {
  const double d = 1.5;
  for (double y : {1e-4, 1e-9, 1e-20, 1e-100, 1e-200}) {
    SCOPED_TRACE(y);
    const SezioneBagnata s = SezioneEsatta(d, y);
    const double area = 4.0 / 3 * d * d * std::pow(y, 1.5) * (1 + y / 2) * (1 - 4 * y / 5);
    EXPECT_NEAR(s.area / area, 1, 1e-7);
    EXPECT_NEAR(s.angolo / (4 * std::sqrt(y) * (1 + y / 6)), 1, 1e-7);
    EXPECT_NEAR(s.raggioIdraulico / (2.0 / 3 * y * d * (1 - 7 * y / 15)), 1, 1e-7);
    EXPECT_GT(s.larghezza, 0);
  }
}

// Near the crown arccos(1 − 2h/D) is the arccosine of a number close to −1,
// which keeps only a few digits of the distance from the crown: the top
// width, 2 D √(y (1 − y)), must keep them all.
TEST(SezioneEsatta, NearTheCrownTheTopWidthKeepsItsDigits) {
  const double d = 2;
  for (double y : {1 - 1e-6, 1 - 1e-12}) {
    const double vuoto = 1 - y;  // exact: y is within a factor 2 of 1
    const SezioneBagnata s = SezioneEsatta(d, y);
    EXPECT_NEAR(s.larghezza / (2 * d * std::sqrt(vuoto * y)), 1, 1e-12) << vuoto;
    EXPECT_LE(s.area, pi * d * d / 4);
  }
}

}  // namespace
