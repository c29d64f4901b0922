#include "hydraulics/dimensionamento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hydraulics/serie_tubazioni.h"
#include "hydraulics/verifica.h"
#include "idraulica_libro.h"

namespace {

DatiDimensionamento Dati(Formula formula, double coefficiente, double pendenza, double portata,
                         double riempimento) {
  return {formula, coefficiente, pendenza, portata, riempimento};
}

// In a pipe of the minimum diameter the design discharge runs exactly at the
// filling limit: checked by the printed formulas, and by the check itself.
TEST(Dimensionamento, NormalDepthInTheMinimumPipeIsTheFillingLimit) {
  const DatiDimensionamento casi[] = {
      Dati(Formula::Bazin, 0.23, 0.001, 500, 70),
      Dati(Formula::Kutter, 0.27, 0.005, 90, 50),
      Dati(Formula::GaucklerStrickler, 85, 0.004, 460, 70),
      Dati(Formula::Manning, 0.013, 0.001, 10, 80),
      Dati(Formula::ColebrookWhite, 1.5, 0.001, 940, 70),
      Dati(Formula::ColebrookWhite, 0.25, 0.02, 3, 30),
  };
  for (const DatiDimensionamento& d : casi) {
    SCOPED_TRACE(testing::Message() << Legge(d.formula).nome << " " << d.riempimentoMassimo);
    const std::optional<RisultatoDimensionamento> r = DiametroMinimo(d);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->riempimento, d.riempimentoMassimo);
    const double diametro = r->diametroMinimo;
    const double altezza = d.riempimentoMassimo / 100 * diametro;
    EXPECT_NEAR(libro::Portata(d.formula, d.coefficiente, d.pendenza, diametro, altezza) /
                    (d.portataProgetto / 1000),
                1, 1e-9);
    DatiVerifica v;
    v.formula = d.formula;
    v.coefficiente = d.coefficiente;
    v.pendenza = d.pendenza;
    v.portataProgetto = d.portataProgetto;
    v.diametro = diametro * 1000;
    const std::optional<RisultatoVerifica> verifica = Verifica(v);
    ASSERT_TRUE(verifica && verifica->moto);
    EXPECT_NEAR(verifica->moto->riempimento / d.riempimentoMassimo, 1, 1e-8);
  }
}

// A limit that would let the pipe carry more than its full section (Q at
// h = D) cannot be used: above that discharge the pipe may run under
// pressure. The smallest pipe is then the one whose full section carries the
// design discharge, and the ratio reported is its normal depth there.
TEST(Dimensionamento, ALimitAboveTheFullSectionsDepthSizesOnTheFullSection) {
  for (const LeggeResistenza& legge : LeggiResistenza()) {
    SCOPED_TRACE(legge.nome);
    const double coefficiente = legge.preimpostazioni[1].valore;
    const std::optional<RisultatoDimensionamento> r =
        DiametroMinimo(Dati(legge.formula, coefficiente, 0.002, 250, 100));
    ASSERT_TRUE(r);
    EXPECT_GT(r->riempimento, 78);
    EXPECT_LT(r->riempimento, 92);
    DatiVerifica v;
    v.formula = legge.formula;
    v.coefficiente = coefficiente;
    v.pendenza = 0.002;
    v.portataProgetto = 250;
    v.riempimentoMassimo = 100;
    v.diametro = r->diametroMinimo * 1000;
    const std::optional<RisultatoVerifica> verifica = Verifica(v);
    ASSERT_TRUE(verifica && verifica->moto);
    EXPECT_NEAR(verifica->portataPiena / 0.25, 1, 1e-9);
    EXPECT_NEAR(verifica->moto->riempimento, r->riempimento, 1e-6);
    // A hair wider, the check passes the filling limit of 100 %.
    v.diametro *= 1 + 1e-8;
    EXPECT_TRUE(Verifica(v)->moto->riempimentoMassimoRispettato);
    // Any limit between that ratio and 100 % gives the same pipe.
    const std::optional<RisultatoDimensionamento> r95 =
        DiametroMinimo(Dati(legge.formula, coefficiente, 0.002, 250, 95));
    ASSERT_TRUE(r95);
    EXPECT_NEAR(r95->diametroMinimo / r->diametroMinimo, 1, 1e-9);
  }
}

TEST(Dimensionamento, InvalidOrExtremeInputGivesNoResultOrAFiniteOne) {
  EXPECT_FALSE(DiametroMinimo(Dati(Formula::Manning, 0, 0.001, 10, 70)));
  EXPECT_FALSE(DiametroMinimo(Dati(Formula::Manning, 0.013, -0.001, 10, 70)));
  EXPECT_FALSE(DiametroMinimo(Dati(Formula::Manning, 0.013, 0.001, 0, 70)));
  EXPECT_FALSE(DiametroMinimo(Dati(Formula::Manning, 0.013, 0.001, 10, 0)));
  EXPECT_FALSE(DiametroMinimo(Dati(Formula::Manning, 0.013, 0.001, 10, 101)));
  EXPECT_FALSE(DiametroMinimo(Dati(Formula::Manning, 0.013, 0.001, std::nan(""), 70)));
  EXPECT_FALSE(DiametroMinimo(Dati(static_cast<Formula>(7), 0.013, 0.001, 10, 70)));
  for (double portata : {1e-300, 1e300, 4.9e-324}) {
    for (const LeggeResistenza& legge : LeggiResistenza()) {
      const std::optional<RisultatoDimensionamento> r =
          DiametroMinimo(Dati(legge.formula, legge.preimpostazioni[0].valore, 0.001, portata, 70));
      if (r) {
        EXPECT_TRUE(std::isfinite(r->diametroMinimo) && r->diametroMinimo > 0)
            << legge.nome << " " << portata;
      }
    }
  }
}

// Every series against the rows of its source, written out again here: the
// outside diameter and wall thickness of each PVC-U size, the DN of the
// concrete and clay pipes.
TEST(SerieTubazioni, EachSeriesHasTheRowsOfItsStandard) {
  struct Riga {
    double esterno, spessore;
  };
  const struct {
    const char* nome;
    std::vector<Riga> righe;
  } attese[] = {
      {"PVC-U SN2 (SDR 51)",
       {{160, 3.2}, {200, 3.9}, {250, 4.9}, {315, 6.2}, {400, 7.9}, {500, 9.8}, {630, 12.3}}},
      {"PVC-U SN4 (SDR 41)",
       {{110, 3.2},
        {125, 3.2},
        {160, 4.0},
        {200, 4.9},
        {250, 6.2},
        {315, 7.7},
        {400, 9.8},
        {500, 12.3},
        {630, 15.4}}},
      {"PVC-U SN8 (SDR 34)",
       {{110, 3.2},
        {125, 3.7},
        {160, 4.7},
        {200, 5.9},
        {250, 7.3},
        {315, 9.2},
        {400, 11.7},
        {500, 14.6},
        {630, 18.4}}},
      {"Calcestruzzo / gres (DN = diametro interno)",
       {{150, 0},
        {200, 0},
        {250, 0},
        {300, 0},
        {350, 0},
        {400, 0},
        {450, 0},
        {500, 0},
        {600, 0},
        {700, 0},
        {800, 0},
        {900, 0},
        {1000, 0},
        {1200, 0},
        {1400, 0},
        {1500, 0},
        {1600, 0},
        {1800, 0},
        {2000, 0}}},
  };
  ASSERT_EQ(SerieTubazioni().size(), std::size(attese));
  for (std::size_t s = 0; s < std::size(attese); ++s) {
    const Serie& serie = SerieTubazioni()[s];
    SCOPED_TRACE(serie.nome);
    EXPECT_STREQ(serie.nome, attese[s].nome);
    EXPECT_NE(std::string(serie.fonte), "");
    ASSERT_EQ(serie.tubi.size(), attese[s].righe.size());
    const bool plastica = attese[s].righe[0].spessore > 0;
    for (std::size_t t = 0; t < serie.tubi.size(); ++t) {
      const Tubo& tubo = serie.tubi[t];
      const Riga& riga = attese[s].righe[t];
      SCOPED_TRACE(tubo.nome);
      if (plastica) {
        EXPECT_EQ(tubo.diametroEsterno, riga.esterno);
        EXPECT_DOUBLE_EQ(tubo.diametroInterno, riga.esterno - 2 * riga.spessore);
        EXPECT_EQ(std::string(tubo.nome), std::string(serie.nome).substr(0, 9) + " DE " +
                                              std::to_string(static_cast<int>(riga.esterno)));
      } else {
        EXPECT_EQ(tubo.diametroEsterno, 0);
        EXPECT_EQ(tubo.diametroInterno, riga.esterno);
        EXPECT_EQ(std::string(tubo.nome), "DN " + std::to_string(static_cast<int>(riga.esterno)));
      }
    }
  }
}

// The first pipe at or above the minimum, on the internal diameter.
TEST(SerieTubazioni, ChoiceIsTheFirstPipeAtOrAboveTheMinimum) {
  const Serie& sn8 = SerieTubazioni()[2];
  const double de315 = (315 - 2 * 9.2) / 1000;  // 296.6 mm
  const struct {
    const char* caso;
    double minimo;
    const char* scelto;
  } casi[] = {
      {"far below the smallest", 1e-9, "PVC-U SN8 DE 110"},
      {"exactly a catalogue diameter", de315, "PVC-U SN8 DE 315"},
      {"just above it", std::nextafter(de315, 1.0), "PVC-U SN8 DE 400"},
      {"just below it", std::nextafter(de315, 0.0), "PVC-U SN8 DE 315"},
      {"exactly the largest", (630 - 2 * 18.4) / 1000, "PVC-U SN8 DE 630"},
      {"above the largest", 0.6, nullptr},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    const Tubo* tubo = PrimoTuboAdatto(sn8, c.minimo);
    if (c.scelto == nullptr) {
      EXPECT_EQ(tubo, nullptr);
    } else {
      ASSERT_NE(tubo, nullptr);
      EXPECT_STREQ(tubo->nome, c.scelto);
    }
  }
  const Serie& dn = SerieTubazioni()[3];
  EXPECT_STREQ(PrimoTuboAdatto(dn, 0.3)->nome, "DN 300");
  EXPECT_STREQ(PrimoTuboAdatto(dn, 2.0)->nome, "DN 2000");
  EXPECT_EQ(PrimoTuboAdatto(dn, 2.0000001), nullptr);
}

TEST(SerieTubazioni, EverySeriesRisesSoTheFirstFitIsTheSmallest) {
  for (const Serie& serie : SerieTubazioni()) {
    for (std::size_t t = 1; t < serie.tubi.size(); ++t) {
      EXPECT_LT(serie.tubi[t - 1].diametroInterno, serie.tubi[t].diametroInterno)
          << serie.nome << " " << serie.tubi[t].nome;
    }
  }
}

// The sizing and the choice together: the pipe chosen is large enough, the
// one before it is not.
TEST(SerieTubazioni, ChosenPipeCarriesTheDischargeWithinTheLimit) {
  const DatiDimensionamento d = Dati(Formula::ColebrookWhite, 0.5, 0.003, 120, 70);
  const std::optional<RisultatoDimensionamento> r = DiametroMinimo(d);
  ASSERT_TRUE(r);
  for (const Serie& serie : SerieTubazioni()) {
    SCOPED_TRACE(serie.nome);
    const Tubo* tubo = PrimoTuboAdatto(serie, r->diametroMinimo);
    ASSERT_NE(tubo, nullptr);
    const auto riempimento = [&](const Tubo& t) {
      DatiVerifica v;
      v.formula = d.formula;
      v.coefficiente = d.coefficiente;
      v.pendenza = d.pendenza;
      v.portataProgetto = d.portataProgetto;
      v.diametro = t.diametroInterno;
      const std::optional<RisultatoVerifica> risultato = Verifica(v);
      return risultato && risultato->moto ? risultato->moto->riempimento : 1000.0;
    };
    EXPECT_LE(riempimento(*tubo), 70);
    if (tubo != &serie.tubi.front()) {
      EXPECT_GT(riempimento(*(tubo - 1)), 70);
    }
  }
}

}  // namespace
