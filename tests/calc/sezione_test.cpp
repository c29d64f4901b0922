#include "calc/sezione.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/errori.h"
#include "calc/variabili_pubbliche.h"

namespace {

// A 1000 mm pipe, gamma 0.23, slope 0.001: the textbook's table.
class Sezione : public ::testing::Test {
 protected:
  static constexpr double kRaggio = 0.5;

  void SetUp() override {
    AzzeraStato();
    Stato().CoeffBazin = 0.23;
    Stato().Pendenza = 0.001;
  }

  // Computes row 1 at the given depth and returns the angle.
  static double Calcola(double altezza, double raggio = kRaggio) {
    Stato().Altezza(1) = altezza;
    double angolo = -1;
    CalcolaAngolo(raggio, 1, angolo);
    CalcolaSezione(raggio, 1, angolo);
    return angolo;
  }
};

// True when valore shows as atteso to the given number of decimals.
::testing::AssertionResult Mostra(double valore, double atteso, int decimali) {
  const double mezzaUnita = 0.5 * std::pow(10.0, -decimali);
  if (std::fabs(valore - atteso) <= mezzaUnita) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << valore << " does not show as " << atteso;
}

TEST_F(Sezione, ReproducesTheTextbookTableToEveryDigitShown) {
  const struct {
    double altezza, angolo, area, contorno, raggioIdraulico, chezy, velocita, portata;
  } righe[] = {
      {0.1, 1.2870096, 0.0408759, 0.6435048, 0.0635208, 45.488348, 0.3625418, 0.0148192},
      {0.5, 3.1416, 0.3927009, 1.5708, 0.2500006, 59.589063, 0.9421869, 0.3699977},
      {0.809, 4.4739777, 0.6807115, 2.2369889, 0.3042981, 61.399725, 1.0710656, 0.7290867},
      {0.949, 5.3719907, 0.7702784, 2.6859954, 0.2867758, 60.860717, 1.0306431, 0.7938821},
      {1.0, 6.283185308, 0.7853982, 3.1415927, 0.25, 59.589041, 0.9421855, 0.7399907},
  };
  const VariabiliPubbliche& v = Stato();
  for (const auto& r : righe) {
    SCOPED_TRACE(r.altezza);
    const double angolo = Calcola(r.altezza);
    EXPECT_TRUE(Mostra(angolo, r.angolo, 7));
    EXPECT_TRUE(Mostra(v.Area(1), r.area, 7));
    EXPECT_TRUE(Mostra(v.ContornoBagnato(1), r.contorno, 7));
    EXPECT_TRUE(Mostra(v.RaggioIdraulico(1), r.raggioIdraulico, 7));
    EXPECT_TRUE(Mostra(v.CoeffChezy(1), r.chezy, 6));
    EXPECT_TRUE(Mostra(v.Velocita(1), r.velocita, 7));
    EXPECT_TRUE(Mostra(v.Portata(1), r.portata, 7));
  }
}

TEST_F(Sezione, UsesTheTextbookConstantsNotTheExactPi) {
  EXPECT_EQ(Calcola(0.5), 3.1416) << "half full is exactly 2 × 1.5708";
  EXPECT_GT(Stato().RaggioIdraulico(1), 0.25);
  EXPECT_EQ(Calcola(1.0), 6.283185308) << "full section is the constant, not 2π";
  const double appenaSopra = Calcola(std::nextafter(0.5, 1.0));
  EXPECT_TRUE(Mostra(appenaSopra, 3.1415853, 7)) << "the halves do not meet: " << appenaSopra;
}

TEST_F(Sezione, SpecialDepthsBeatTheirNeighbours) {
  Calcola(0.8);
  const double velocita08 = Stato().Velocita(1);
  EXPECT_TRUE(Mostra(velocita08, 1.0708267, 7));
  Calcola(0.809);
  EXPECT_GT(Stato().Velocita(1), velocita08);
  Calcola(0.9);
  const double portata09 = Stato().Portata(1);
  EXPECT_TRUE(Mostra(portata09, 0.7867663, 7));
  Calcola(0.949);
  EXPECT_GT(Stato().Portata(1), portata09);
}

TEST_F(Sezione, DepthAboveTheDiameterIsTheFullSection) {
  Calcola(1.0);
  const double areaPiena = Stato().Area(1);
  const double portataPiena = Stato().Portata(1);
  Calcola(0.6);  // leaves another angle behind, which the row above must not take
  EXPECT_EQ(Calcola(1.02), 6.283185308);
  EXPECT_EQ(Stato().Area(1), areaPiena);
  EXPECT_EQ(Stato().Portata(1), portataPiena);
  EXPECT_EQ(Stato().Altezza(1), 1.02) << "the depth itself is kept as stored";
}

TEST_F(Sezione, FaultsRaiseInsteadOfStoringNaNOrInfinity) {
  const struct {
    const char* caso;
    double altezza, raggio, pendenza;
  } guasti[] = {
      {"zero radius", 0.1, 0.0, 0.001},
      {"depth 0: hydraulic radius 0/0", 0.0, kRaggio, 0.001},
      {"negative slope", 0.1, kRaggio, -0.001},
      {"negative depth", -0.1, kRaggio, 0.001},
      {"r squared overflows", 1e155, 1e155, 0.001},
  };
  for (const auto& g : guasti) {
    SCOPED_TRACE(g.caso);
    Stato().Pendenza = g.pendenza;
    Stato().Portata(1) = 42;
    EXPECT_THROW(Calcola(g.altezza, g.raggio), ErroreVirgolaMobile);
    EXPECT_TRUE(std::isfinite(Stato().Area(1)));
    EXPECT_TRUE(std::isfinite(Stato().RaggioIdraulico(1)));
    EXPECT_TRUE(std::isfinite(Stato().Portata(1)));
  }
}

TEST_F(Sezione, RowOutsideTheArraysRaises) {
  double angolo = 0;
  EXPECT_THROW(CalcolaAngolo(kRaggio, 1006, angolo), ErroreIndice);
  EXPECT_THROW(CalcolaSezione(kRaggio, -1, 3.0), ErroreIndice);
}

}  // namespace
