/*
 * Checks Verifica, the uniform-flow check of a circular pipe, in three ways: against worked
 * examples from the literature, against the textbook formulas of libro, and over random inputs.
 * Each case builds a DatiVerifica with Dati, calls Verifica and reads the result. The result gives
 * portataMassima, altezzaPortataMassima and portataPiena, and its optional moto gives depth,
 * velocity, Froude number, critical depth and limit flags. An empty result means rejected input,
 * and a result without moto means the design discharge is above the maximum. Diameters are in
 * millimetres and discharges in litres per second, so the tests divide both by 1000 before
 * comparing with libro.
 */
#include "hydraulics/verifica.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "idraulica_libro.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Sets only the five inputs that the tests vary. The velocity and filling limits keep
// DatiVerifica's own defaults, so cases that set no limit check the flow alone.
DatiVerifica Dati(Formula formula, double coefficiente, double diametro, double pendenza,
                  double portata) {
  DatiVerifica d;
  d.formula = formula;
  d.coefficiente = coefficiente;
  d.diametro = diametro;
  d.pendenza = pendenza;
  d.portataProgetto = portata;
  return d;
}

// Worked examples from the literature, each to the digits it prints. NaN
// where the source gives no value.
TEST(Verifica, ReproducesPublishedExamples) {
  // NaN marks a value the source does not give. The loop skips that check through isnan, which is
  // why the Colebrook-White case can carry a depth tolerance of 0.
  const double no = NAN;
  const struct {
    const char* fonte;
    DatiVerifica dati;
    double altezza, tolleranzaAltezza, critica, portataMassima, velocita;
  } casi[] = {
      // R package "hydraulics", manningc: "returns depth y = 0.158 m,
      // critical depth, yc = 0.085 m".
      {"manningc", Dati(Formula::Manning, 0.013, 200, 0.001, 10), 0.158, 0.0005, 0.085, no, no},
      // Hager, Wastewater Hydraulics: h ≈ 0.43 … 0.44 m.
      {"Hager", Dati(Formula::GaucklerStrickler, 85, 700, 0.004, 460), 0.435, 0.005, no, no, no},
      // Bollrich, Technische Hydromechanik: Qmax ≈ 1.28 m³/s, V ≈ 1.15 m/s.
      {"Bollrich", Dati(Formula::ColebrookWhite, 1.5, 1200, 0.001, 940), no, 0, no, 1.28, 1.15},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.fonte);
    const std::optional<RisultatoVerifica> r = Verifica(c.dati);
    // Every example lies below its pipe's maximum, so each must have a design flow. ASSERT stops
    // the case before moto is dereferenced.
    ASSERT_TRUE(r && r->moto);
    if (!std::isnan(c.altezza)) {
      // The tolerance follows the source: 0.0005 m for a depth printed to three decimals, 0.005 m
      // for a depth given as 0.43 to 0.44.
      EXPECT_NEAR(r->moto->altezza, c.altezza, c.tolleranzaAltezza);
    }
    if (!std::isnan(c.critica)) {
      EXPECT_NEAR(r->moto->altezzaCritica, c.critica, 0.0005);
    }
    if (!std::isnan(c.portataMassima)) {
      EXPECT_NEAR(r->portataMassima, c.portataMassima, 0.005);
    }
    if (!std::isnan(c.velocita)) {
      EXPECT_NEAR(r->moto->velocita, c.velocita, 0.02);
    }
  }
}

// The depth found carries the design discharge, the critical depth meets
// Q² B = g A³, and the maximum beats its neighbours, all by the printed
// formulas rather than the library's.
TEST(Verifica, DepthsSatisfyTheirEquationsByTheTextbookFormulas) {
  // One case per law plus a steep Manning pipe, so that both sides of the Froude test on the last
  // line of the loop are reached.
  const DatiVerifica casi[] = {
      Dati(Formula::Bazin, 0.23, 1000, 0.001, 500),
      Dati(Formula::Kutter, 0.27, 400, 0.005, 90),
      Dati(Formula::GaucklerStrickler, 85, 700, 0.004, 460),
      Dati(Formula::Manning, 0.013, 200, 0.001, 10),
      Dati(Formula::ColebrookWhite, 1.5, 1200, 0.001, 940),
      Dati(Formula::Manning, 0.011, 300, 0.05, 150),  // fast flow
  };
  for (const DatiVerifica& d : casi) {
    SCOPED_TRACE(Legge(d.formula).nome);
    const std::optional<RisultatoVerifica> r = Verifica(d);
    ASSERT_TRUE(r && r->moto);
    // Converts millimetres to metres and l/s to m³/s, the units libro works in.
    const double diametro = d.diametro / 1000;
    const double portata = d.portataProgetto / 1000;
    const MotoDiProgetto& m = *r->moto;
    const auto q = [&](double h) {
      return libro::Portata(d.formula, d.coefficiente, d.pendenza, diametro, h);
    };
    // A relative 1e-9 holds because these depths are away from the invert and the crown, where
    // libro's arccos form loses digits.
    EXPECT_NEAR(q(m.altezza) / portata, 1, 1e-9);
    const libro::Sezione c = libro::Circolare(diametro, m.altezzaCritica);
    // Critical depth is where Q² B / (g A³) = 1, with B the top width at that depth.
    EXPECT_NEAR(portata * portata * c.larghezza / (libro::g * std::pow(c.area, 3)), 1, 1e-9);
    const libro::Sezione s = libro::Circolare(diametro, m.altezza);
    EXPECT_NEAR(m.velocita, portata / s.area, 1e-9);
    // Froude number with the hydraulic depth A / B.
    EXPECT_NEAR(m.froude, m.velocita / std::sqrt(libro::g * s.area / s.larghezza), 1e-9);
    // Wall shear stress ρ g R i with ρ = 1000 kg/m³.
    EXPECT_NEAR(m.sforzoTangenziale, 1000 * libro::g * s.raggio * d.pendenza, 1e-9);
    EXPECT_NEAR(m.riempimento, 100 * m.altezza / diametro, 1e-9);
    EXPECT_EQ(m.froude > 1, m.altezza < m.altezzaCritica) << "fast flow runs below critical";
    const double hMax = r->altezzaPortataMassima;
    EXPECT_NEAR(q(hMax) / r->portataMassima, 1, 1e-12);
    // The maximum must beat the discharge at depths 1 % below and 1 % above its own. The upper
    // neighbour is capped at the diameter, since libro's geometry has no depth above D.
    EXPECT_GT(r->portataMassima, q(hMax * 0.99));
    EXPECT_GT(r->portataMassima, q(std::min(hMax * 1.01, diametro)));
    EXPECT_NEAR(r->portataPiena / q(diametro), 1, 1e-12);
  }
}

// At 300 mm and 40 l/s, a slope of 0.001 gives slow flow and 0.05 gives fast flow. Critical flow
// is checked only through its text.
TEST(Verifica, RegimeFollowsTheFroudeNumber) {
  EXPECT_STREQ(TestoRegime(Regime::Lenta), "corrente lenta");
  EXPECT_STREQ(TestoRegime(Regime::Critica), "corrente critica");
  EXPECT_STREQ(TestoRegime(Regime::Veloce), "corrente veloce");
  const auto regime = [](double pendenza) {
    return Verifica(Dati(Formula::Manning, 0.013, 300, pendenza, 40))->moto->regime;
  };
  EXPECT_EQ(regime(0.001), Regime::Lenta);
  EXPECT_EQ(regime(0.05), Regime::Veloce);
}

// The trace behind the rows: V lies between 0.376 and 0.377 m/s, and h/D is just above 78.9 %. So
// a 0.376 minimum is met but a 0.377 minimum is not, a 0.35 or 0.2 maximum fails, and a 78.9 %
// filling limit fails while 79 % passes.
TEST(Verifica, EachLimitIsCheckedOnItsOwn) {
  // Manning, 200 mm, i = 0.001, 10 l/s: V = 0.376 m/s, h/D = 78.9 %.
  const struct {
    double vMin, vMax, riempimento;
    bool minima, massima, riempimentoOk;
  } casi[] = {
      {0.5, 4, 70, false, true, false},   {0.3, 4, 80, true, true, true},
      {0.3, 0.35, 80, true, false, true}, {0.376, 0.377, 78.9, true, true, false},
      {0.377, 4, 79, false, true, true},  {0.1, 0.2, 100, true, false, true},
  };
  for (const auto& c : casi) {
    // Each row starts from a fresh copy, so no limit set by an earlier row is carried over.
    DatiVerifica d = Dati(Formula::Manning, 0.013, 200, 0.001, 10);
    d.velocitaMinima = c.vMin;
    d.velocitaMassima = c.vMax;
    d.riempimentoMassimo = c.riempimento;
    const std::optional<RisultatoVerifica> r = Verifica(d);
    ASSERT_TRUE(r && r->moto);
    SCOPED_TRACE(testing::Message() << c.vMin << " " << c.vMax << " " << c.riempimento);
    EXPECT_EQ(r->moto->velocitaMinimaRispettata, c.minima);
    EXPECT_EQ(r->moto->velocitaMassimaRispettata, c.massima);
    EXPECT_EQ(r->moto->riempimentoMassimoRispettato, c.riempimentoOk);
  }
}

// For this pipe the maximum discharge lies above the full-pipe discharge, as the ASSERT below
// requires, which gives the band the test walks through.
TEST(Verifica, AboveTheMaximumOnlyTheMaximumIsReported) {
  DatiVerifica d = Dati(Formula::Manning, 0.013, 200, 0.001, 10);
  const double massimo = Verifica(d)->portataMassima;
  const double piena = Verifica(d)->portataPiena;
  ASSERT_GT(massimo, piena);
  // The design discharge is one part in 10⁹ above the maximum, written back in l/s.
  d.portataProgetto = massimo * 1000 * (1 + 1e-9);
  const std::optional<RisultatoVerifica> sopra = Verifica(d);
  ASSERT_TRUE(sopra);
  EXPECT_FALSE(sopra->moto);
  EXPECT_EQ(sopra->portataMassima, massimo);
  // Between the full section and the maximum the flow is computed, with the
  // note that the pipe may run full.
  d.portataProgetto = (massimo + piena) / 2 * 1000;
  const std::optional<RisultatoVerifica> tra = Verifica(d);
  ASSERT_TRUE(tra && tra->moto);
  EXPECT_TRUE(tra->moto->oltrePortataPiena);
  EXPECT_LT(tra->moto->altezza, tra->altezzaPortataMassima);
  // There no filling limit is met, not even 100 %, though the depth is below it.
  d.riempimentoMassimo = 100;
  EXPECT_FALSE(Verifica(d)->moto->riempimentoMassimoRispettato);
  // Just below the full-pipe discharge the flag clears, and a 100 % limit is met again.
  d.portataProgetto = piena * 1000 * (1 - 1e-9);
  EXPECT_FALSE(Verifica(d)->moto->oltrePortataPiena);
  EXPECT_TRUE(Verifica(d)->moto->riempimentoMassimoRispettato);
  // At the maximum itself the depth is the maximum's.
  d.portataProgetto = massimo * 1000;
  const std::optional<RisultatoVerifica> al = Verifica(d);
  ASSERT_TRUE(al);
  // massimo × 1000 / 1000 need not round back to massimo, so either outcome is allowed as long as
  // it agrees with the comparison. Near the peak the curve is flat, so the depth matches only to
  // 1e-3.
  ASSERT_EQ(!al->moto, d.portataProgetto / 1000 > massimo);
  if (al->moto) {
    EXPECT_NEAR(al->moto->altezza / al->altezzaPortataMassima, 1, 1e-3);
  }
}

// Draws the exponent uniformly, so each decade is equally likely. For example, 50 to 3000 mm draws
// log10 between about 1.70 and 3.48.
double Logaritmico(std::mt19937_64& caso, double minimo, double massimo) {
  std::uniform_real_distribution<double> esponente(std::log10(minimo), std::log10(massimo));
  return std::pow(10.0, esponente(caso));
}

// For every law over random valid inputs: the pipe is insufficient exactly
// when the design discharge exceeds the maximum, the depth lies on the rising
// branch and rises with the discharge, and nothing is NaN.
TEST(Verifica, PropertiesOverRandomInputsForEveryLaw) {
  const struct {
    Formula formula;
    double minimo, massimo;
  } leggi[] = {{Formula::Bazin, 0.06, 1.5},
               {Formula::Kutter, 0.12, 0.8},
               {Formula::GaucklerStrickler, 40, 110},
               {Formula::Manning, 0.009, 0.025},
               {Formula::ColebrookWhite, 0.01, 3}};
  // A fixed seed makes every run draw the same cases, so a failure repeats.
  std::mt19937_64 caso(20261212);
  // Fractions up to 1.2 put about one draw in six above the maximum, so the insufficient pipe is
  // exercised too.
  std::uniform_real_distribution<double> frazione(0, 1.2);
  for (const auto& legge : leggi) {
    SCOPED_TRACE(Legge(legge.formula).nome);
    for (int prova = 0; prova < 400; ++prova) {
      // Diameters run from 50 to 3000 mm and slopes from 1e-4 to 0.2. The 1 l/s is there only to
      // obtain the maximum, which does not depend on the design discharge, as the ASSERT on
      // portataMassima checks.
      DatiVerifica d = Dati(legge.formula, Logaritmico(caso, legge.minimo, legge.massimo),
                            Logaritmico(caso, 50, 3000), Logaritmico(caso, 1e-4, 0.2), 1);
      const double massimo = Verifica(d)->portataMassima;
      const double frazioni[] = {frazione(caso), frazione(caso)};
      double altezze[2] = {0, 0};
      for (int k = 0; k < 2; ++k) {
        d.portataProgetto = frazioni[k] * massimo * 1000;
        SCOPED_TRACE(testing::Message() << "γ/m/ks/n/ε " << d.coefficiente << " D " << d.diametro
                                        << " i " << d.pendenza << " Q " << d.portataProgetto);
        const std::optional<RisultatoVerifica> r = Verifica(d);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->portataMassima, massimo);
        ASSERT_EQ(!r->moto, d.portataProgetto / 1000 > massimo);
        if (r->moto) {
          const MotoDiProgetto& m = *r->moto;
          for (double x :
               {m.altezza, m.velocita, m.froude, m.altezzaCritica, m.sforzoTangenziale}) {
            ASSERT_TRUE(std::isfinite(x) && x > 0);
          }
          // The depth found must lie on the rising branch, at or below the depth of the maximum.
          ASSERT_LE(m.altezza, r->altezzaPortataMassima);
          altezze[k] = m.altezza;
        }
      }
      // altezze stays 0 when there is no flow, so the depths are compared only when both
      // discharges are at most the maximum.
      if (frazioni[0] <= 1 && frazioni[1] <= 1) {
        EXPECT_EQ(frazioni[0] < frazioni[1], altezze[0] < altezze[1])
            << frazioni[0] << " → " << altezze[0] << ", " << frazioni[1] << " → " << altezze[1];
      }
    }
  }
}

TEST(Verifica, InvalidInputGivesNoResult) {
  const DatiVerifica buono = Dati(Formula::Manning, 0.013, 200, 0.001, 10);
  ASSERT_TRUE(Verifica(buono));
  const struct {
    const char* caso;
    // A pointer to member lets each row break exactly one field of a valid copy.
    double DatiVerifica::*campo;
    double valore;
  } guasti[] = {
      {"zero coefficient", &DatiVerifica::coefficiente, 0},
      {"negative coefficient", &DatiVerifica::coefficiente, -0.013},
      {"NaN coefficient", &DatiVerifica::coefficiente, std::nan("")},
      {"zero diameter", &DatiVerifica::diametro, 0},
      {"infinite diameter", &DatiVerifica::diametro, kInf},
      {"negative slope", &DatiVerifica::pendenza, -0.001},
      {"zero discharge", &DatiVerifica::portataProgetto, 0},
      {"NaN discharge", &DatiVerifica::portataProgetto, std::nan("")},
      {"negative minimum velocity", &DatiVerifica::velocitaMinima, -0.5},
      {"infinite minimum velocity", &DatiVerifica::velocitaMinima, kInf},
      {"infinite maximum velocity", &DatiVerifica::velocitaMassima, kInf},
      {"negative filling limit", &DatiVerifica::riempimentoMassimo, -70},
      {"filling limit above 100 %", &DatiVerifica::riempimentoMassimo, 100.000001},
  };
  for (const auto& g : guasti) {
    DatiVerifica d = buono;
    d.*g.campo = g.valore;
    EXPECT_FALSE(Verifica(d)) << g.caso;
  }
  DatiVerifica d = buono;
  d.formula = static_cast<Formula>(9);
  EXPECT_FALSE(Verifica(d)) << "unknown law";
  d = buono;
  // Both ends of the rules: 100 % is accepted as a filling limit, and a minimum velocity of 0
  // means no lower limit, so it is always met.
  d.riempimentoMassimo = 100;
  EXPECT_TRUE(Verifica(d)) << "100 % is a valid limit";
  d = buono;
  d.velocitaMinima = 0;
  ASSERT_TRUE(Verifica(d) && Verifica(d)->moto) << "0 sets no lower limit";
  EXPECT_TRUE(Verifica(d)->moto->velocitaMinimaRispettata);
}

// Magnitudes at the ends of the doubles: an answer or none, quickly, never a
// NaN.
TEST(Verifica, ExtremeMagnitudesNeitherCrashNorHangNorGiveNaN) {
  // Diameters, discharges, slopes and coefficients near 1e300, 1e-300 and 4.9e-324, the smallest
  // subnormal double.
  const DatiVerifica casi[] = {
      Dati(Formula::Manning, 0.013, 1e300, 0.001, 10),
      Dati(Formula::Manning, 0.013, 200, 0.001, 1e-300),
      Dati(Formula::ColebrookWhite, 1.5, 200, 0.001, 1e-300),
      Dati(Formula::Bazin, 0.23, 1e-300, 0.001, 10),
      Dati(Formula::Kutter, 0.27, 200, 1e-300, 10),
      Dati(Formula::GaucklerStrickler, 1e300, 200, 1e300, 1e300),
      Dati(Formula::ColebrookWhite, 1e300, 200, 0.001, 10),
      Dati(Formula::Manning, 4.9e-324, 200, 0.001, 10),
      Dati(Formula::Bazin, 0.23, 200, 0.001, 4.9e-324),
  };
  for (const DatiVerifica& d : casi) {
    SCOPED_TRACE(testing::Message()
                 << Legge(d.formula).nome << " c " << d.coefficiente << " D " << d.diametro << " i "
                 << d.pendenza << " Q " << d.portataProgetto);
    const std::optional<RisultatoVerifica> r = Verifica(d);
    // Rejecting such input is allowed. The test only requires that Verifica returns and that
    // whatever it returns is finite and non-negative.
    if (!r) {
      continue;
    }
    for (double x : {r->portataMassima, r->altezzaPortataMassima, r->portataPiena}) {
      EXPECT_TRUE(std::isfinite(x) && x >= 0) << x;
    }
    if (r->moto) {
      const MotoDiProgetto& m = *r->moto;
      for (double x : {m.altezza, m.riempimento, m.velocita, m.froude, m.altezzaCritica,
                       m.sforzoTangenziale}) {
        EXPECT_TRUE(std::isfinite(x) && x >= 0) << x;
      }
    }
  }
  // A tiny discharge in a normal pipe still has its (tiny) depths.
  const std::optional<RisultatoVerifica> r = Verifica(casi[1]);
  ASSERT_TRUE(r && r->moto);
  EXPECT_GT(r->moto->altezza, 0);
  EXPECT_LT(r->moto->altezza, 1e-100);
  EXPECT_GT(r->moto->altezzaCritica, 0);
}

}  // namespace
