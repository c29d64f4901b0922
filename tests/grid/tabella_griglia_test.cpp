#include "grid/tabella_griglia.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/colonne.h"
#include "calc/tabella.h"
#include "calc/variabili_pubbliche.h"

namespace {

const Separatori kPunto{".", ","};

class TabellaGriglia : public ::testing::Test {
 protected:
  void SetUp() override { AzzeraStato(); }

  // A recalculation as the window makes it: frame first, then compute and fill.
  void Ricalcola(double diametro, double incremento, const Separatori& separatori = kPunto) {
    VariabiliPubbliche& v = Stato();
    v.Diametro = diametro;
    v.IncrementoAltezza = incremento;
    v.Pendenza = 0.001;
    v.CoeffBazin = 0.23;
    PreparaGriglia(griglia);
    CalcolaTabella([&] { RiempiGriglia(griglia, separatori); });
  }

  std::vector<std::string> Colonna(int colonna) const {
    std::vector<std::string> testi;
    for (int riga = 0; riga < griglia.Rows(); ++riga) {
      testi.push_back(griglia.Testo(riga, colonna));
    }
    return testi;
  }

  void AttendiIntestazioni() const {
    const std::vector<std::string> intestazioni = {
        "", "ALTEZZA", "AREA", "CONT.BAGNATO", "R.IDRAULICO", "V", "Q"};
    const std::vector<std::string> unita = {"",    "(cm)",     "(mq)",   "(m)",
                                            "(m)", "(cm/sec)", "(l/sec)"};
    for (int colonna = 0; colonna < 7; ++colonna) {
      EXPECT_EQ(griglia.Testo(0, colonna), intestazioni[colonna]);
      EXPECT_EQ(griglia.Testo(1, colonna), unita[colonna]);
    }
  }

  void AttendiCorpoVuoto() const {
    for (int riga = 2; riga < griglia.Rows(); ++riga) {
      for (int colonna = 0; colonna < 7; ++colonna) {
        EXPECT_EQ(griglia.Testo(riga, colonna), "") << riga << "," << colonna;
      }
    }
  }

  CelleGriglia griglia;
};

TEST_F(TabellaGriglia, FrameBeforeAnyTableHasFourRows) {
  PreparaGriglia(griglia);
  EXPECT_EQ(griglia.Rows(), 4);
  AttendiIntestazioni();
  AttendiCorpoVuoto();
}

TEST_F(TabellaGriglia, FillShowsEveryRowWithItsLabel) {
  Ricalcola(1000, 100);
  ASSERT_EQ(griglia.Rows(), 14);
  AttendiIntestazioni();
  const std::vector<std::string> altezze = {"ALTEZZA", "(cm)",  "10.0", "20.0", "30.0",
                                            "40.0",    "50.0",  "60.0", "70.0", "80.0",
                                            "90.0",    "100.0", "80.9", "94.9"};
  EXPECT_EQ(Colonna(1), altezze);
  std::vector<std::string> etichette(14, "");
  etichette[12] = "Max V";
  etichette[13] = "Max Q";
  EXPECT_EQ(Colonna(0), etichette);
  // Row 12 shows array index 11, the row of maximum velocity.
  EXPECT_EQ(griglia.Testo(12, 5), "107.11");
  EXPECT_EQ(griglia.Testo(13, 6), "793.88");
  EXPECT_EQ(griglia.Testo(2, 2), "0.0409");
  for (int colonna = 1; colonna <= 6; ++colonna) {
    EXPECT_EQ(griglia.Testo(2, colonna), TestoValore(colonna, 1, kPunto)) << colonna;
  }
}

TEST_F(TabellaGriglia, RowCountFollowsTheSteps) {
  const struct {
    double diametro, incremento;
    int righe;
    const char* primaAltezza;
  } casi[] = {{100, 100, 5, "10.0"}, {100, 1, 104, "0.1"}, {200, 100, 6, "10.0"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.incremento);
    Ricalcola(c.diametro, c.incremento);
    ASSERT_EQ(griglia.Rows(), c.righe);
    EXPECT_EQ(griglia.Testo(2, 1), c.primaAltezza);
    EXPECT_EQ(griglia.Testo(c.righe - 2, 0), "Max V");
    EXPECT_EQ(griglia.Testo(c.righe - 1, 0), "Max Q");
    EXPECT_EQ(griglia.Testo(c.righe - 3, 0), "");
  }
}

TEST_F(TabellaGriglia, ShorterTableLeavesNoOldText) {
  Ricalcola(1000, 50);  // N = 20
  ASSERT_EQ(griglia.Rows(), 24);
  Ricalcola(1000, 100);  // N = 10
  ASSERT_EQ(griglia.Rows(), 14);
  CelleGriglia nuova;
  RiempiGriglia(nuova, kPunto);
  for (int riga = 0; riga < 14; ++riga) {
    for (int colonna = 0; colonna < 7; ++colonna) {
      EXPECT_EQ(griglia.Testo(riga, colonna), nuova.Testo(riga, colonna)) << riga << "," << colonna;
    }
  }
  griglia.SetRows(24);
  for (int riga = 14; riga < 24; ++riga) {
    EXPECT_EQ(griglia.Testo(riga, 0) + griglia.Testo(riga, 1), "") << riga;
  }
}

TEST_F(TabellaGriglia, InvalidInputAfterATableLeavesItsFrameEmpty) {
  Ricalcola(1000, 100);
  PreparaGriglia(griglia);  // what an invalid input does
  EXPECT_EQ(griglia.Rows(), 14);
  AttendiIntestazioni();
  AttendiCorpoVuoto();
}

TEST_F(TabellaGriglia, NumbersUseTheLocaleSeparators) {
  Ricalcola(1000, 100, Separatori{",", "."});
  EXPECT_EQ(griglia.Testo(12, 1), "80,9");
  EXPECT_EQ(griglia.Testo(12, 5), "107,11");
  EXPECT_EQ(griglia.Testo(2, 2), "0,0409");
}

}  // namespace
