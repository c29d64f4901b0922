#include "calc/variabili_pubbliche.h"

#include <gtest/gtest.h>

#include "calc/errori.h"

namespace {

TEST(VariabiliPubbliche, ArraysAcceptExactlyTheIndexes0To1005) {
  AzzeraStato();
  ArrayRisultati& altezza = Stato().Altezza;
  altezza(0) = 1;
  altezza(1005) = 2;
  EXPECT_EQ(altezza(1005), 2);
  const ArrayRisultati& sola = Stato().Portata;
  for (int indice : {-1, 1006, 32767, -32768}) {
    EXPECT_THROW(altezza(indice) = 3, ErroreIndice) << indice;
    EXPECT_THROW((void)sola(indice), ErroreIndice) << indice;
  }
}

TEST(VariabiliPubbliche, ResetGivesTheStartState) {
  VariabiliPubbliche& v = Stato();
  v.Diametro = 200;
  v.NomeFile = "CIRCOLARE";
  v.NumeroPassi = 10;
  v.Velocita(7) = 1.5;
  AzzeraStato();
  EXPECT_EQ(&Stato(), &v) << "one instance for the whole run";
  EXPECT_EQ(v.Diametro, 0);
  EXPECT_EQ(v.NomeFile, "");
  EXPECT_EQ(v.NumeroPassi, 0);
  for (int i = 0; i <= ArrayRisultati::kUltimoIndice; ++i) {
    ASSERT_EQ(v.Velocita(i), 0) << i;
  }
}

}  // namespace
