#include "grid/celle_griglia.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/griglia.h"

namespace {

// Records what a view would be told.
class Registro : public OsservatoreGriglia {
 public:
  void RigheInCambio(int vecchie, int nuove) override {
    eventi.push_back("righe " + std::to_string(vecchie) + "->" + std::to_string(nuove));
  }
  void RigheCambiate() override { eventi.emplace_back("righe cambiate"); }
  void CellaCambiata(int riga, int colonna) override {
    eventi.push_back("cella " + std::to_string(riga) + "," + std::to_string(colonna));
  }
  std::vector<std::string> eventi;
};

TEST(CelleGriglia, StartsWithTheDesignStructure) {
  const CelleGriglia griglia;
  EXPECT_EQ(griglia.Cols(), 7);
  EXPECT_EQ(griglia.Rows(), 3);
}

TEST(CelleGriglia, ShrinkingDropsRowsAndGrowingAddsEmptyOnes) {
  CelleGriglia griglia;
  griglia.SetRows(14);
  for (int riga = 0; riga < 14; ++riga) {
    std::string testo = "r";
    testo += std::to_string(riga);
    ScriviCella(testo, riga, 6, griglia);
  }
  griglia.SetRows(6);
  EXPECT_EQ(griglia.Rows(), 6);
  EXPECT_EQ(griglia.Testo(5, 6), "r5");
  EXPECT_THROW(griglia.Testo(6, 6), ErroreGriglia);
  griglia.SetRows(14);
  for (int riga = 6; riga < 14; ++riga) {
    EXPECT_EQ(griglia.Testo(riga, 6), "") << riga;
  }
  EXPECT_THROW(griglia.SetRows(1), ErroreGriglia);
  EXPECT_EQ(griglia.Rows(), 14);
}

TEST(CelleGriglia, CellIndexIsRowTimesColsPlusColumnWithin16Bits) {
  const CelleGriglia griglia;
  const struct {
    int riga, colonna, indice;
  } casi[] = {{2, 3, 17}, {103, 6, 727}, {4681, 0, 32767}, {0, 0, 0}};
  for (const auto& c : casi) {
    EXPECT_EQ(IndiceCella(c.riga, c.colonna, griglia), c.indice);
  }
  EXPECT_THROW(IndiceCella(4681, 1, griglia), ErroreOverflow);
  EXPECT_THROW(IndiceCella(-4682, 0, griglia), ErroreOverflow);
}

TEST(CelleGriglia, FailedWritesChangeNothing) {
  CelleGriglia griglia;
  Registro registro;
  griglia.ImpostaOsservatore(&registro);
  EXPECT_THROW(ScriviCella("x", 4681, 1, griglia), ErroreOverflow);
  EXPECT_THROW(ScriviCella("x", 3, 0, griglia), ErroreGriglia) << "row 3 does not exist";
  EXPECT_THROW(ScriviCella("x", 0, -1, griglia), ErroreGriglia);
  EXPECT_TRUE(registro.eventi.empty());
}

TEST(CelleGriglia, ViewIsToldOfRealChangesOnly) {
  CelleGriglia griglia;
  Registro registro;
  griglia.ImpostaOsservatore(&registro);
  ScriviCella("ALTEZZA", 0, 1, griglia);
  ScriviCella("ALTEZZA", 0, 1, griglia);
  griglia.SetRows(5);
  griglia.SetRows(5);
  ScriviCella("Max V", 3, 0, griglia);
  const std::vector<std::string> attesi = {"cella 0,1", "righe 3->5", "righe cambiate",
                                           "cella 3,0"};
  EXPECT_EQ(registro.eventi, attesi);
}

}  // namespace
