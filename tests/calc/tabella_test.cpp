#include "calc/tabella.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "../hydraulics/idraulica_libro.h"
#include "calc/errori.h"
#include "calc/sezione.h"
#include "calc/variabili_pubbliche.h"

namespace {

class Tabella : public ::testing::Test {
 protected:
  void SetUp() override { AzzeraStato(); }

  // Computes the table for the inputs; returns how many times the grid fill
  // was asked for.
  static int Calcola(double diametro, double incremento, double pendenza = 0.01,
                     double coeff = 0.18) {
    VariabiliPubbliche& v = Stato();
    v.Diametro = diametro;
    v.IncrementoAltezza = incremento;
    v.Pendenza = pendenza;
    v.CoeffBazin = coeff;
    int riempimenti = 0;
    CalcolaTabella([&] { ++riempimenti; });
    return riempimenti;
  }
};

TEST_F(Tabella, StepCountAndDepthSeries) {
  const struct {
    double diametro, incremento;
    int passi;
    double primaAltezza, ultimaAltezza;
    bool ultimaPiena;
  } casi[] = {
      {1000, 100, 10, 0.1, 1.0, true},
      {200, 100, 2, 0.1, 0.2, true},
      {100, 100, 1, 0.1, 0.1, true},
      {100, 1, 100, 0.001, 0.1, true},
      {100, 40, 2, 0.04, 0.08, false},  // q = 2.5 rounds to the even 2
      {30, 20, 2, 0.02, 0.03, true},    // q = 1.5 gives 2: 0.04 would be above the pipe
      {90, 20, 4, 0.02, 0.08, false},   // q = 4.5 gives 4
      {100, 3, 33, 0.003, 0.099, false},
      {100, 6, 17, 0.006, 0.1, true},  // 0.102 would lie above the diameter
      {296.6, 10, 30, 0.01, 0.2966, true},
      {296.6, 80, 4, 0.08, 0.2966, true},  // 0.32 would be 2.3 cm above the crown
  };
  const VariabiliPubbliche& v = Stato();
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.diametro << " / " << c.incremento);
    ASSERT_EQ(Calcola(c.diametro, c.incremento), 1);
    const int n = v.NumeroPassi;
    ASSERT_EQ(n, c.passi);
    EXPECT_DOUBLE_EQ(v.Altezza(1), c.primaAltezza);
    EXPECT_DOUBLE_EQ(v.Altezza(n), c.ultimaAltezza);
    // Row i is i × step, never a running sum, and never deeper than the pipe.
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(v.Altezza(i), std::min(i * v.PassoAltezza, v.Raggio * 2)) << "row " << i;
    }
    EXPECT_EQ(v.Altezza(n + 1), v.Raggio * 1.618);
    EXPECT_EQ(v.Altezza(n + 2), v.Raggio * 1.898);
    EXPECT_EQ(v.Riga, n + 2);
    // The last depth row is the full section exactly when it reaches the diameter.
    Stato().Altezza(1000) = v.Altezza(n);
    double angolo = 0;
    CalcolaAngolo(v.Raggio, 1000, angolo);
    EXPECT_EQ(angolo == 6.283185308, c.ultimaPiena);
  }
}

TEST_F(Tabella, FullSectionRowAboveTheDiameterHoldsTheFullValues) {
  Calcola(100, 100);  // row 1 is exactly the full section
  const double areaPiena = Stato().Area(1);
  const double portataPiena = Stato().Portata(1);
  Calcola(100, 6);
  EXPECT_EQ(Stato().Altezza(17), 0.1) << "the row stands at the diameter, not at 0.102";
  EXPECT_EQ(Stato().Area(17), areaPiena);
  EXPECT_EQ(Stato().Portata(17), portataPiena);
  EXPECT_LT(Stato().Area(16), areaPiena);
}

// Another law changes the velocity, the discharge and Chézy's coefficient of
// every row, the law's own; the geometry stays the table's, constants and
// all, and so do the depths of the Max V and Max Q rows.
TEST_F(Tabella, EachLawGivesTheVelocityAndDischargeOfEveryRow) {
  Calcola(1000, 100, 0.001, 0.23);
  const VariabiliPubbliche bazin = Stato();
  const struct {
    Formula formula;
    double coefficiente;
  } leggi[] = {{Formula::Bazin, 0.23},
               {Formula::Kutter, 0.27},
               {Formula::GaucklerStrickler, 85},
               {Formula::Manning, 0.013},
               {Formula::ColebrookWhite, 1.5}};
  const VariabiliPubbliche& v = Stato();
  for (const auto& legge : leggi) {
    SCOPED_TRACE(Legge(legge.formula).nome);
    Stato().Formula = legge.formula;
    ASSERT_EQ(Calcola(1000, 100, 0.001, legge.coefficiente), 1);
    for (int riga = 1; riga <= 12; ++riga) {
      SCOPED_TRACE(riga);
      EXPECT_EQ(v.Altezza(riga), bazin.Altezza(riga));
      EXPECT_EQ(v.Area(riga), bazin.Area(riga));
      EXPECT_EQ(v.RaggioIdraulico(riga), bazin.RaggioIdraulico(riga));
      const double r = v.RaggioIdraulico(riga);
      const double velocita = libro::Velocita(legge.formula, legge.coefficiente, r, 0.001);
      EXPECT_NEAR(v.Velocita(riga), velocita, 1e-12 * velocita);
      EXPECT_NEAR(v.Portata(riga), velocita * v.Area(riga), 1e-12 * v.Portata(riga));
      EXPECT_NEAR(v.CoeffChezy(riga), velocita / std::sqrt(r * 0.001), 1e-9);
    }
  }
}

TEST_F(Tabella, GridIsFilledOnceAfterEveryRowIsStored) {
  VariabiliPubbliche& v = Stato();
  v.Diametro = 1000;
  v.IncrementoAltezza = 100;
  v.Pendenza = 0.001;
  v.CoeffBazin = 0.23;
  int riempimenti = 0;
  CalcolaTabella([&] {
    ++riempimenti;
    EXPECT_EQ(v.Riga, 12);
    EXPECT_TRUE(std::fabs(v.Portata(12) - 0.7938821) < 5e-8) << v.Portata(12);
    EXPECT_TRUE(std::fabs(v.Velocita(11) - 1.0710656) < 5e-8) << v.Velocita(11);
  });
  EXPECT_EQ(riempimenti, 1);
}

// The inputs of a table are remembered once it is complete, and stay when
// other inputs are read but give no table.
TEST_F(Tabella, RemembersTheInputsOfTheLastCompletedTable) {
  VariabiliPubbliche& v = Stato();
  Calcola(1000, 100, 0.005, 0.23);
  v.Diametro = 0;
  v.Pendenza = 0.02;
  v.CoeffBazin = 0.36;
  EXPECT_EQ(v.UltimaTabella.Diametro, 1000);
  EXPECT_EQ(v.UltimaTabella.Pendenza, 0.005);
  EXPECT_EQ(v.UltimaTabella.CoeffBazin, 0.23);
  v.Diametro = 200;
  CalcolaTabella([&] { EXPECT_EQ(v.UltimaTabella.Diametro, 200) << "set before the grid fill"; });
  EXPECT_EQ(v.UltimaTabella.Pendenza, 0.02);
  EXPECT_EQ(v.UltimaTabella.CoeffBazin, 0.36);
}

TEST_F(Tabella, ShorterTableLeavesHigherRowsAndRowZeroAlone) {
  const VariabiliPubbliche& v = Stato();
  Calcola(100, 1);
  const double vecchiaAltezza = v.Altezza(50);
  const double vecchiaPortata = v.Portata(102);
  Calcola(1000, 100);
  EXPECT_EQ(v.NumeroPassi, 10);
  EXPECT_EQ(v.Altezza(50), vecchiaAltezza);
  EXPECT_EQ(v.Portata(102), vecchiaPortata);
  EXPECT_EQ(v.Altezza(13), 13 * 0.001) << "row 13 of the old table, above the new N + 2";
  for (const ArrayRisultati* a : {&v.Altezza, &v.Area, &v.ContornoBagnato, &v.RaggioIdraulico,
                                  &v.CoeffChezy, &v.Velocita, &v.Portata}) {
    EXPECT_EQ((*a)(0), 0);
  }
}

TEST_F(Tabella, FaultsRaiseAndLeaveTheLastCompletedTable) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    const char* caso;
    double diametro, incremento, pendenza, coeff;
  } guasti[] = {
      {"infinite diameter", kInf, 100, 0.01, 0.18},
      {"infinite increment", 200, kInf, 0.01, 0.18},
      {"infinite slope", 200, 100, kInf, 0.18},
      {"infinite coefficient", 200, 100, 0.01, kInf},
      {"NaN diameter", std::nan(""), 100, 0.01, 0.18},
      {"r squared overflows", 1e300, 1e300, 0.01, 0.18},
      {"step count beyond 16 bits", 1e6, 1e-3, 0.01, 0.18},
      {"rows beyond the arrays", 1004, 1, 0.01, 0.18},
  };
  const VariabiliPubbliche& v = Stato();
  for (const auto& g : guasti) {
    SCOPED_TRACE(g.caso);
    Calcola(1000, 100);
    const double raggio = v.Raggio;
    const double portata = v.Portata(12);
    int riempimenti = 0;
    EXPECT_THROW(riempimenti = Calcola(g.diametro, g.incremento, g.pendenza, g.coeff),
                 ErroreEsecuzione);
    EXPECT_EQ(riempimenti, 0);
    EXPECT_EQ(v.NumeroPassi, 10);
    EXPECT_EQ(v.Riga, 12);
    EXPECT_EQ(v.Raggio, raggio);
    EXPECT_EQ(v.Portata(12), portata);
    EXPECT_EQ(v.Altezza(1), 0.1);
    EXPECT_EQ(v.Altezza(1003), 0) << "rows the fault wrote are restored too";
    EXPECT_EQ(v.UltimaTabella.Diametro, 1000) << "the inputs of the table kept";
  }
}

}  // namespace
