#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calc/tabella.h"
#include "calc/variabili_pubbliche.h"

namespace {

// A value spread evenly over the orders of magnitude between minimo and massimo.
double Logaritmico(std::mt19937_64& caso, double minimo, double massimo) {
  std::uniform_real_distribution<double> esponente(std::log10(minimo), std::log10(massimo));
  return std::pow(10.0, esponente(caso));
}

// Every input that the window accepts computes a sound table.
TEST(Proprieta, EveryAcceptedInputComputes) {
  AzzeraStato();
  VariabiliPubbliche& v = Stato();
  std::mt19937_64 caso(20261212);
  for (int prova = 0; prova < 20000; ++prova) {
    v.Diametro = Logaritmico(caso, 1, 1e6);
    // From one hundredth of the diameter (included) up to the diameter.
    v.IncrementoAltezza = (prova % 97 == 0)   ? v.Diametro / 100
                          : (prova % 89 == 0) ? v.Diametro
                                              : Logaritmico(caso, v.Diametro / 100, v.Diametro);
    v.Pendenza = Logaritmico(caso, 1e-7, 10);
    v.CoeffBazin = Logaritmico(caso, 1e-3, 10);
    SCOPED_TRACE(testing::Message() << "D " << v.Diametro << " I " << v.IncrementoAltezza << " i "
                                    << v.Pendenza << " gamma " << v.CoeffBazin);
    ASSERT_FALSE(v.Diametro / 100 > v.IncrementoAltezza);
    ASSERT_NO_THROW(CalcolaTabella([] {}));
    const int n = v.NumeroPassi;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 100);
    for (int i = 1; i <= n + 2; ++i) {
      for (const ArrayRisultati* a : {&v.Altezza, &v.Area, &v.ContornoBagnato, &v.RaggioIdraulico,
                                      &v.CoeffChezy, &v.Velocita, &v.Portata}) {
        ASSERT_TRUE(std::isfinite((*a)(i))) << "row " << i;
        ASSERT_GT((*a)(i), 0) << "row " << i;
      }
    }
  }
  for (int i = 103; i <= ArrayRisultati::kUltimoIndice; ++i) {
    ASSERT_EQ(v.Altezza(i), 0) << "no row above 102 is ever written";
    ASSERT_EQ(v.Portata(i), 0) << "no row above 102 is ever written";
  }
}

}  // namespace
