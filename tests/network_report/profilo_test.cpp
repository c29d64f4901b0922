// The profile's content: which path, its manholes, levels and drops, and
// where the datum steps.
#include "network_report/profilo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "network/progetto_rete.h"
#include "network_report/foglio_profilo.h"
#include "rete_profilo.h"

namespace {

// Checks how a profile's path is chosen from a designed network, what the profile holds, and how
// it is laid out on the sheet. It covers the path's reaches, the manholes' distances and inverts,
// the sampled ground, where the datum steps, the sheet's size and which reach lies under a point.
// T builds a reach with only a name, two ends and a length, so small networks can be written
// inline, and Nomi turns a path of indices into reach names. The ProfiloConSalto fixture designs
// the shared network and composes its main path for each test.
Tratto T(const char* nome, const char* monte, const char* valle, double lunghezza) {
  Tratto t;
  t.nome = nome;
  t.pozzettoMonte = monte;
  t.pozzettoValle = valle;
  t.lunghezza = lunghezza;
  return t;
}

std::vector<std::string> Nomi(const Rete& rete, const std::vector<std::size_t>& percorso) {
  std::vector<std::string> nomi;
  for (std::size_t i : percorso) {
    nomi.push_back(rete.tratti[i].nome);
  }
  return nomi;
}

// In the first case A then D gives 110 m against 70 m for B, C, D, though it has fewer reaches. In
// the tie, B and A both give 60 m and B is listed first. From A, two reaches leave manhole 2, so
// the path ends there. In the ring, C returns to manhole 2, which has already been walked. With
// rings only, no manhole is a head.
TEST(PercorsoProfilo, TheLongestPathFromAHeadOrTheOneFromAReach) {
  const struct {
    const char* caso;
    std::vector<Tratto> tratti;
    const char* da;  // empty: the main path
    std::vector<std::string> atteso;
  } casi[] = {
      {"the longest in metres, not in reaches",
       {T("A", "1", "3", 100), T("B", "2", "4", 30), T("C", "4", "3", 30), T("D", "3", "9", 10)},
       "",
       {"A", "D"}},
      {"a tie goes to the head that comes first",
       {T("B", "2", "3", 50), T("A", "1", "3", 50), T("D", "3", "9", 10)},
       "",
       {"B", "D"}},
      {"from a chosen reach down to its outlet",
       {T("A", "1", "3", 100), T("B", "2", "4", 30), T("C", "4", "3", 30), T("D", "3", "9", 10)},
       "C",
       {"C", "D"}},
      {"it stops at a manhole with two reaches leaving it",
       {T("A", "1", "2", 10), T("B", "2", "3", 10), T("C", "2", "4", 10)},
       "A",
       {"A"}},
      {"a ring is walked once",
       {T("A", "1", "2", 10), T("B", "2", "3", 10), T("C", "3", "2", 10)},
       "A",
       {"A", "B", "C"}},
      {"a network of rings only has no main path",
       {T("A", "1", "2", 10), T("B", "2", "1", 10)},
       "",
       {}},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.caso);
    Rete rete;
    rete.tratti = caso.tratti;
    const RisultatiRete risultati = ProgettaRete(rete);
    std::vector<std::size_t> percorso;
    // An empty name asks for the main path; otherwise std::get throws if PercorsoDaNome returned
    // its error message instead of a path.
    if (*caso.da == '\0') {
      percorso = PercorsoPrincipale(rete, risultati);
    } else {
      percorso = std::get<std::vector<std::size_t>>(PercorsoDaNome(rete, caso.da));
    }
    EXPECT_EQ(Nomi(rete, percorso), caso.atteso);
  }
}

TEST(PercorsoProfilo, AnUnknownReachIsNamed) {
  const auto percorso = PercorsoDaNome(ReteConSalto(), "T99");
  ASSERT_TRUE(std::holds_alternative<std::string>(percorso));
  EXPECT_EQ(std::get<std::string>(percorso), "Il tratto T99 non esiste nella rete.");
}

// The members are initialised in declaration order, and this order is needed: the results use
// rete_, and the profile uses both.
class ProfiloConSalto : public testing::Test {
 protected:
  Rete rete_ = ReteConSalto();
  RisultatiRete risultati_ = ProgettaRete(rete_);
  Profilo profilo_ = ComponiProfilo(rete_, risultati_, PercorsoPrincipale(rete_, risultati_));
};

TEST_F(ProfiloConSalto, ManholesDistancesAndTheDropAtP2) {
  ASSERT_EQ(profilo_.tratti.size(), 4u);
  std::vector<std::string> nomi;
  std::vector<double> progressive;
  for (const PozzettoProfilo& p : profilo_.pozzetti) {
    nomi.push_back(p.nome);
    progressive.push_back(p.progressiva);
  }
  EXPECT_EQ(nomi, (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5"}));
  EXPECT_EQ(progressive, (std::vector<double>{0, 50, 100, 170, 230}));
  EXPECT_EQ(profilo_.Descrizione(), "da P1 a P5");
  // Each manhole's inverts are those of the reaches on either side of it.
  for (std::size_t t = 0; t < profilo_.tratti.size(); ++t) {
    const RisultatoTratto& r = risultati_.tratti[profilo_.tratti[t].indice];
    EXPECT_EQ(profilo_.pozzetti[t].fondoPartenza, r.quotaFondoMonte);
    EXPECT_EQ(profilo_.pozzetti[t + 1].fondoArrivo, r.quotaFondoValle);
    // The depth of flow in metres is the fill in percent times the internal diameter in
    // millimetres: 50 % of 300 mm gives 0.150 m.
    EXPECT_DOUBLE_EQ(*profilo_.tratti[t].tirante, *r.riempimento / 100 * *r.diametroInterno / 1000);
  }
  const PozzettoProfilo& p2 = profilo_.pozzetti[1];
  // At P2 the arriving invert lies more than a metre above the leaving one. The first manhole has
  // no arriving reach and the last has no leaving one, so those optionals stay empty.
  EXPECT_GT(*p2.fondoArrivo - *p2.fondoPartenza, 1.0) << "the drop down the steep street";
  EXPECT_FALSE(profilo_.pozzetti.front().fondoArrivo);
  EXPECT_FALSE(profilo_.pozzetti.back().fondoPartenza);
}

TEST_F(ProfiloConSalto, TheGroundRunsThroughManholesAndSampledPoints) {
  std::vector<std::pair<double, double>> terreno;
  for (const PuntoProfilo& p : profilo_.terreno) {
    terreno.emplace_back(p.progressiva, p.quota);
  }
  // Manholes stand at 0, 50, 100, 170 and 230 m, with two more ground points at 120 and 145 m
  // inside T3.
  EXPECT_EQ(terreno, (std::vector<std::pair<double, double>>{{0, 106.0},
                                                             {50, 105.2},
                                                             {100, 97.2},
                                                             {120, 97.4},
                                                             {145, 96.9},
                                                             {170, 96.8},
                                                             {230, 96.3}}));
}

// Every level of a stretch stands at least a metre above its datum and
// under the top of the drawing; the datum steps only where the next reach
// would not fit. At 1:50 the steep T2 alone is taller than the drawing: it
// keeps a stretch of its own and runs off the top.
TEST_F(ProfiloConSalto, TheDatumStepsWhereTheLevelsDoNotFit) {
  // At 1:100 one datum serves the whole path; at 1:85 and at 1:50 new stretches begin at manholes
  // 1 and 2.
  const struct {
    double verticale;
    std::vector<std::size_t> inizi;  // the first manhole of each stretch
  } casi[] = {{100, {0}}, {85, {0, 1, 2}}, {50, {0, 1, 2}}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.verticale);
    const Foglio foglio = ImpaginaProfilo(profilo_, Scale{1000, caso.verticale});
    std::vector<std::size_t> inizi;
    for (const PianoConfronto& piano : foglio.piani) {
      inizi.push_back(piano.primo);
      EXPECT_EQ(piano.quota, std::floor(piano.quota)) << "a whole metre";
    }
    EXPECT_EQ(inizi, caso.inizi);
    for (std::size_t t = 0; t < profilo_.tratti.size(); ++t) {
      const PianoConfronto& piano = foglio.PianoDelTratto(t);
      const TrattoProfilo& tratto = profilo_.tratti[t];
      for (double quota :
           {*tratto.fondoMonte, *tratto.fondoValle, *profilo_.pozzetti[t].quotaTerreno,
            *profilo_.pozzetti[t + 1].quotaTerreno}) {
        // Y grows down the sheet, and one metre is 1000/v mm at 1:v, which is 10 mm at 1:100.
        // Every level must stand at least that far above the datum's line.
        EXPECT_LE(foglio.Y(quota, piano), foglio.yBaseDisegno - 1000 / caso.verticale)
            << "at least a metre above the datum";
        // The top bound is skipped only for a stretch of a single reach at 1:50 or larger, which
        // is T2 running off the top.
        if (piano.ultimo - piano.primo > 1 || caso.verticale > 50) {
          EXPECT_GE(foglio.Y(quota, piano), foglio.yBaseDisegno - foglio.altezzaDisegno);
        }
      }
    }
  }
}

TEST(FoglioProfilo, A3LandscapeOrLongerAtTheHorizontalScale) {
  Rete rete;
  rete.pozzetti = {{"A", std::nullopt, std::nullopt, 10.0, std::nullopt},
                   {"B", std::nullopt, std::nullopt, 9.0, std::nullopt}};
  const struct {
    double lunghezza, orizzontale, larghezza;
  } casi[] = {{100, 1000, 420}, {1000, 1000, 1000 + 80}, {1000, 500, 2000 + 80}};
  for (const auto& caso : casi) {
    rete.tratti = {T("T", "A", "B", caso.lunghezza)};
    const Profilo profilo = ComponiProfilo(rete, ProgettaRete(rete), {0});
    const Foglio foglio = ImpaginaProfilo(profilo, Scale{caso.orizzontale, 100});
    EXPECT_EQ(foglio.altezza, 297);
    EXPECT_DOUBLE_EQ(foglio.larghezza, caso.larghezza) << caso.lunghezza;
    // X maps metres to millimetres at a factor of 1000 over the horizontal scale.
    EXPECT_DOUBLE_EQ(foglio.X(caso.lunghezza) - foglio.X(0),
                     caso.lunghezza * 1000 / caso.orizzontale);
  }
}

}  // namespace

namespace {

// A click on the sheet picks the reach under it, in the drawing or in the
// band; nothing on the title block, the labels or past the path's end.
TEST_F(ProfiloConSalto, TheReachUnderAPointOfTheSheet) {
  // disegno lies 10 mm above the drawing's base, and chitarra lies 1 mm into the band. At exactly
  // 50 m the manhole goes to the reach leaving it, while 49.9 m still gives index 0. 231 and -30
  // lie beyond the path, and a point just inside the top margin hits no reach.
  const Foglio foglio = ImpaginaProfilo(profilo_, Scale{});
  const double disegno = foglio.yBaseDisegno - 10;
  const double chitarra = foglio.yChitarra + 1;
  const struct {
    double progressiva, y;
    std::optional<std::size_t> tratto;
  } casi[] = {{0, disegno, 0},
              {49.9, disegno, 0},
              {50, disegno, 1},
              {120, chitarra, 2},
              {229, disegno, 3},
              {231, disegno, std::nullopt},
              {-30, disegno, std::nullopt},
              {120, foglio.margine + 1, std::nullopt}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.progressiva);
    EXPECT_EQ(TrattoNelPunto(profilo_, foglio, foglio.X(caso.progressiva), caso.y), caso.tratto);
  }
}

}  // namespace
