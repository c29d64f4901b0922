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

// The same over each of the other laws, with coefficients spread over
// several orders of magnitude around the tabulated ones: no fault, nothing
// negative or NaN. Colebrook-White's velocity may be 0 on shallow rows of a
// small rough pipe, where the law gives no positive velocity.
TEST(Proprieta, EveryAcceptedInputComputesWithEveryLaw) {
  const struct {
    Formula formula;
    double minimo, massimo;
  } leggi[] = {{Formula::Kutter, 1e-3, 10},
               {Formula::GaucklerStrickler, 1, 1000},
               {Formula::Manning, 1e-3, 1},
               {Formula::ColebrookWhite, 1e-3, 100}};
  std::mt19937_64 caso(20261213);
  for (const auto& legge : leggi) {
    AzzeraStato();
    VariabiliPubbliche& v = Stato();
    v.Formula = legge.formula;
    for (int prova = 0; prova < 2000; ++prova) {
      v.Diametro = Logaritmico(caso, 1, 1e6);
      v.IncrementoAltezza = Logaritmico(caso, v.Diametro / 100, v.Diametro);
      v.Pendenza = Logaritmico(caso, 1e-7, 10);
      v.CoeffBazin = Logaritmico(caso, legge.minimo, legge.massimo);
      SCOPED_TRACE(testing::Message()
                   << Legge(legge.formula).nome << " D " << v.Diametro << " I "
                   << v.IncrementoAltezza << " i " << v.Pendenza << " c " << v.CoeffBazin);
      ASSERT_NO_THROW(CalcolaTabella([] {}));
      for (int i = 1; i <= v.NumeroPassi + 2; ++i) {
        for (const ArrayRisultati* a :
             {&v.Area, &v.RaggioIdraulico, &v.CoeffChezy, &v.Velocita, &v.Portata}) {
          ASSERT_TRUE(std::isfinite((*a)(i)) && (*a)(i) >= 0) << "row " << i;
        }
        if (legge.formula != Formula::ColebrookWhite) {
          ASSERT_GT(v.Portata(i), 0) << "row " << i;
        }
      }
    }
  }
}

}  // namespace
