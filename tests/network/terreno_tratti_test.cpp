// The ground sampled between manholes in the design: the minimum cover is
// kept over every row, the excavation flag looks under every row.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "costruttori.h"
#include "network/progetto_rete.h"

namespace {

constexpr double kLunghezza = 100;         // m
constexpr double kPendenza = 20;           // ‰, typed: steeper than the ground
constexpr double kDiametro = 300;          // mm, typed: internal and external alike
constexpr double kRicoprimento = 1.2;      // m, the default minimum
constexpr double kFondoAvvallamento = 60;  // m from A: where the ground is lowest

// A on 100 m, B on 99.6 m, 100 m apart: the ground falls by 4 ‰, the pipe
// by 20 ‰. The straight-ground rule puts the pipe's upstream invert at
// A's level less the cover and the pipe: 98.5 m.
Rete Rettilineo() {
  Rete rete;
  rete.pozzetti = {Pz("A", 100.0), Pz("B", 99.6)};
  rete.tratti = {Tr("AB", "A", "B", kLunghezza)};
  rete.tratti[0].pendenza = kPendenza;
  rete.tratti[0].diametro = kDiametro;
  rete.parametri = ParametriBase();
  return rete;
}

double TerrenoRettilineo(double progressiva) {
  return 100.0 - 0.004 * progressiva;
}

// The straight ground every metre, less `forma` (a dip where positive).
std::vector<PuntoTerreno> Terreno(const std::function<double(double)>& forma) {
  std::vector<PuntoTerreno> punti;
  for (int s = 1; s < kLunghezza; ++s) {
    punti.push_back({"AB", double(s), TerrenoRettilineo(s) - forma(s)});
  }
  return punti;
}

// A dip 2 m deep with a round bottom, 35 m wide either side. Along it
// quota + i·progressiva is lowest where the dip's side falls as fast as the
// pipe gains on the ground: (20 − 4) ‰ · 35² / (2 · 2) = 4.9 m upstream of
// the bottom, at the row of 55 m; the pipe goes 1.08 m deeper.
constexpr double kSemilarghezza = 35, kProfondita = 2;
constexpr double kPiuBasso = 55;

double Avvallamento(double s) {
  const double u = (s - kFondoAvvallamento) / kSemilarghezza;
  return std::abs(u) < 1 ? kProfondita * (1 - u * u) : 0.0;
}

RisultatoTratto Progetta(const Rete& rete) {
  const RisultatiRete r = ProgettaRete(rete);
  EXPECT_TRUE(r.errori.empty());
  return r.tratti.at(0);
}

TEST(TerrenoTratti, ADipLowersTheInvertJustToKeepTheCoverOverItsLowestRow) {
  Rete rete = Rettilineo();
  rete.terrenoTratti = Terreno(Avvallamento);
  const RisultatoTratto r = Progetta(rete);
  const double i = kPendenza / 1000, mezzi = kDiametro / 1000;

  // The least cover over the rows is the minimum, and lies at the row where
  // quota + i·progressiva is lowest: upstream of the bottom, since the pipe
  // falls faster than the ground.
  double minimo = std::numeric_limits<double>::infinity();
  double dove = -1;
  for (const PuntoTerreno& p : rete.terrenoTratti) {
    const double ricoprimento = p.quota - (*r.quotaFondoMonte - i * p.progressiva) - mezzi;
    if (ricoprimento < minimo) {
      minimo = ricoprimento;
      dove = p.progressiva;
    }
  }
  EXPECT_NEAR(minimo, kRicoprimento, 1e-9);
  EXPECT_EQ(dove, kPiuBasso);
  // The ends keep more than the minimum; their columns are of the ends.
  EXPECT_GT(*r.ricoprimentoMonte, kRicoprimento + 1.0);
  EXPECT_GT(*r.ricoprimentoValle, kRicoprimento);
  EXPECT_NEAR(*r.ricoprimentoMonte, 100.0 - *r.quotaFondoMonte - mezzi, 1e-12);
  EXPECT_DOUBLE_EQ(*r.quotaFondoValle, *r.quotaFondoMonte - i * kLunghezza);

  // Without the rows, the straight-ground result, to the bit.
  rete.terrenoTratti.clear();
  const RisultatoTratto rettilineo = Progetta(rete);
  EXPECT_EQ(*rettilineo.quotaFondoMonte, 100.0 - kRicoprimento - mezzi);
  EXPECT_LT(*r.quotaFondoMonte, *rettilineo.quotaFondoMonte - 1.0);
}

// Rows that must not count: the ends are the manholes' own levels, and rows
// of another reach are that reach's.
struct RigheIgnorate {
  const char* nome;
  std::vector<PuntoTerreno> righe;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const RigheIgnorate kRigheIgnorate[] = {
    {"AllInizio", {{"AB", 0, 0}}},
    {"PrimaDellInizio", {{"AB", -5, 0}}},
    {"AllaFine", {{"AB", kLunghezza, 0}}},
    {"OltreLaFine", {{"AB", kLunghezza + 5, 0}}},
    {"DiUnAltroTratto", {{"CD", 50, 0}, {"ab", 50, 0}}},
    {"NonNumeri", {{"AB", kNaN, 0}, {"AB", 50, kNaN}}},
    // Higher than the straight ground: no deeper pipe.
    {"Dosso", {{"AB", 50, 103}}},
};

class RigheCheNonContano : public testing::TestWithParam<RigheIgnorate> {};

TEST_P(RigheCheNonContano, LeaveTheStraightGroundResultToTheBit) {
  const Rete rettilineo = Rettilineo();
  Rete rete = rettilineo;
  rete.terrenoTratti = GetParam().righe;
  const RisultatoTratto atteso = Progetta(rettilineo);
  const RisultatoTratto avuto = Progetta(rete);
  for (const ColonnaRisultato& colonna : ColonneRisultati()) {
    SCOPED_TRACE(colonna.nome);
    if (colonna.tipo == ColonnaRisultato::Tipo::Testo) {
      EXPECT_EQ(colonna.testo(avuto), colonna.testo(atteso));
    } else {
      EXPECT_EQ(colonna.numero(avuto), colonna.numero(atteso));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TerrenoTratti, RigheCheNonContano, testing::ValuesIn(kRigheIgnorate),
                         [](const auto& info) { return std::string(info.param.nome); });

// The deepest trench may lie under a hump: the flag rises on a row alone,
// with both ends within the limit.
TEST(TerrenoTratti, AHumpRowAloneRaisesTheExcavationFlag) {
  Rete rete = Rettilineo();
  const RisultatoTratto rettilineo = Progetta(rete);
  const double estremi = std::max(*rettilineo.scavoMonte, *rettilineo.scavoValle);
  rete.parametri["scavo_max_m"] = std::to_string(estremi + 0.5);
  EXPECT_FALSE(Ha(Progetta(rete), Segnalazione::Scavo));

  // The straight trench is 1.5 m deep at A, 3.1 m at B and 2.3 m at
  // mid-reach; the limit is 3.6 m. A hump of 1.5 m there makes it 3.8 m.
  rete.terrenoTratti = {{"AB", 50, TerrenoRettilineo(50) + 1.5}};
  const RisultatoTratto dosso = Progetta(rete);
  EXPECT_TRUE(Ha(dosso, Segnalazione::Scavo));
  EXPECT_EQ(*dosso.scavoMonte, *rettilineo.scavoMonte);
  EXPECT_EQ(*dosso.scavoValle, *rettilineo.scavoValle);
  EXPECT_EQ(*dosso.quotaFondoMonte, *rettilineo.quotaFondoMonte);

  rete.terrenoTratti = {{"AB", 50, TerrenoRettilineo(50) + 0.1}};
  EXPECT_FALSE(Ha(Progetta(rete), Segnalazione::Scavo));
}

}  // namespace
