/*
 * Checks CalcolaProgetto, which takes the resistance law, its coefficient, the pipe's diameter in
 * mm, the slope and the design discharge in l/s, plus a series index and an optional minimum
 * discharge. It returns an optional Progetto holding the check of the given pipe, the smallest
 * diameter needed and the proposed pipe of the chosen series. RigheProgetto turns a Progetto into
 * labelled rows, whose text is written with the given separators. NotaSezionePiena adds a note
 * when the discharge exceeds the full section. Results are compared with the textbook geometry in
 * libro.
 */
#include "calc/progetto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../hydraulics/idraulica_libro.h"
#include "calc/righe_progetto.h"

namespace {

// A point and a comma as decimal separators, each paired with the other as the thousands
// separator.
const Separatori kPunto{".", ","};
const Separatori kVirgola{",", "."};

// The position of a series in the list, by its name.
int Scelta(const std::string& nome) {
  for (int i = 0; i < NumeroSceltePerSerie(); ++i) {
    if (nome == NomeSceltaSerie(i)) {
      return i;
    }
  }
  return -1;
}

// Keeps only the labels, so a whole list of rows can be compared in one step.
std::vector<std::string> Etichette(const std::vector<RigaProgetto>& righe) {
  std::vector<std::string> etichette;
  for (const RigaProgetto& riga : righe) {
    etichette.push_back(riga.etichetta);
  }
  return etichette;
}

TEST(Progetto, TheSeriesListStartsWithTheFreeDiameter) {
  // Index 0 is the free diameter, not a catalogue series.
  EXPECT_STREQ(NomeSceltaSerie(0), "Diametro interno libero");
  EXPECT_STREQ(NomeSceltaSerie(1), "PVC-U SN2 (SDR 51)");
  EXPECT_STREQ(NomeSceltaSerie(NumeroSceltePerSerie() - 1),
               "Calcestruzzo / gres (DN = diametro interno)");
  // An index one past the end also yields the free-diameter name.
  EXPECT_STREQ(NomeSceltaSerie(NumeroSceltePerSerie()), "Diametro interno libero");
}

// The proposed pipe for the manningc example (D_min ≈ 210.9 mm at 70 %):
// the first of each series at or above it, the free one rounded up.
TEST(Progetto, ProposesTheFirstPipeAtOrAboveTheSmallestDiameter) {
  // A 200 mm pipe on a slope of 0.001 with Manning n = 0.013, carrying 10 l/s.
  const DatiVerifica dati{Formula::Manning, 0.013, 200, 0.001, 10};
  const struct {
    const char* serie;
    const char* nome;
    double interno;
  } casi[] = {
      {"PVC-U SN8 (SDR 34)", "PVC-U SN8 DE 250", 235.4},  // DE 200 is 188.2 inside
      {"PVC-U SN4 (SDR 41)", "PVC-U SN4 DE 250", 237.6},
      {"PVC-U SN2 (SDR 51)", "PVC-U SN2 DE 250", 240.2},
      {"Calcestruzzo / gres (DN = diametro interno)", "DN 250", 250},
  };
  const std::optional<Progetto> libero = CalcolaProgetto(dati, 0);
  ASSERT_TRUE(libero && libero->dimensionamento && libero->proposta);
  // The smallest diameter is held in metres, so it is multiplied by 1000 to compare with the
  // proposal's millimetres.
  const double minimo = libero->dimensionamento->diametroMinimo * 1000;
  EXPECT_EQ(libero->proposta->nome, "Diametro interno libero");
  EXPECT_GE(libero->proposta->diametroInterno, minimo);
  EXPECT_LT(libero->proposta->diametroInterno - minimo, 0.1);
  EXPECT_NEAR(minimo, 210.87, 0.01);
  // The free pipe takes the minimum rounded up to a tenth of a millimetre, so 210.87 becomes
  // 210.9.
  EXPECT_EQ(libero->proposta->diametroInterno, 210.9);
  EXPECT_NEAR(libero->proposta->moto->riempimento, 70, 0.05) << "the free pipe runs at the limit";
  for (const auto& c : casi) {
    SCOPED_TRACE(c.serie);
    const std::optional<Progetto> p = CalcolaProgetto(dati, Scelta(c.serie));
    ASSERT_TRUE(p && p->proposta);
    const TuboProposto& tubo = *p->proposta;
    EXPECT_EQ(tubo.nome, c.nome);
    EXPECT_DOUBLE_EQ(tubo.diametroInterno, c.interno);
    // How the design discharge runs there, checked with the textbook's
    // geometry: Q at the proposed pipe's normal depth is the design discharge.
    ASSERT_TRUE(tubo.moto);
    // Converts the inside diameter from mm to metres for the textbook functions.
    const double d = tubo.diametroInterno / 1000;
    const libro::Sezione s = libro::Circolare(d, tubo.moto->altezza);
    // Velocity times area at the proposed pipe's normal depth must equal 0.010 m³/s, which is the
    // 10 l/s design discharge.
    EXPECT_NEAR(libro::Velocita(Formula::Manning, 0.013, s.raggio, 0.001) * s.area, 0.010, 1e-9);
    // The proposed pipe must stay at or under the 70 % fill limit, with a tolerance for rounding.
    EXPECT_LE(tubo.moto->riempimento, 70.0 + 1e-9);
  }
}

TEST(Progetto, RowsOfTheCheckInOrder) {
  const struct {
    const char* nome;
    DatiVerifica dati;
    int scelta;
    std::optional<double> portataMinima;
    std::vector<std::string> etichette;
  } casi[] = {
      {"runs within the pipe",
       DatiVerifica{Formula::Manning, 0.013, 200, 0.001, 10},
       0,
       std::nullopt,
       {"Formula di resistenza",
        "Portata di progetto (l/sec)",
        "Portata massima (l/sec)",
        "Altezza di moto uniforme (cm)",
        "Grado di riempimento (%)",
        "Velocità (cm/sec)",
        "Numero di Froude",
        "Altezza critica (cm)",
        "Tensione tangenziale (Pa)",
        "Regime",
        "Velocità minima 0.50 m/sec",
        "Velocità massima 4.00 m/sec",
        "Grado di riempimento massimo 70.0 %",
        "Diametro interno minimo (mm)",
        "Serie",
        "Tubazione proposta",
        "Tubazione proposta: Ø interno (mm)",
        "Tubazione proposta: grado di riempimento (%)",
        "Tubazione proposta: velocità (cm/sec)",
        "Tubazione proposta: velocità minima 0.50 m/sec",
        "Tubazione proposta: velocità massima 4.00 m/sec",
        "Tubazione proposta: grado di riempimento massimo 70.0 %"}},
      {"with a minimum discharge",
       DatiVerifica{Formula::Manning, 0.013, 200, 0.001, 10},
       0,
       2,
       {"Formula di resistenza",
        "Portata di progetto (l/sec)",
        "Portata minima (l/sec)",
        "Portata massima (l/sec)",
        "Altezza di moto uniforme (cm)",
        "Grado di riempimento (%)",
        "Velocità (cm/sec)",
        "Numero di Froude",
        "Altezza critica (cm)",
        "Tensione tangenziale (Pa)",
        "Regime",
        "Altezza con portata minima (cm)",
        "Velocità con portata minima (cm/sec)",
        "Tensione tangenziale con portata minima (Pa)",
        "Velocità minima 0.50 m/sec con portata minima",
        "Velocità massima 4.00 m/sec",
        "Grado di riempimento massimo 70.0 %",
        "Diametro interno minimo (mm)",
        "Serie",
        "Tubazione proposta",
        "Tubazione proposta: Ø interno (mm)",
        "Tubazione proposta: grado di riempimento (%)",
        "Tubazione proposta: velocità (cm/sec)",
        "Tubazione proposta: velocità minima 0.50 m/sec con portata minima",
        "Tubazione proposta: velocità massima 4.00 m/sec",
        "Tubazione proposta: grado di riempimento massimo 70.0 %"}},
      {"insufficient, no pipe of the series large enough",
       DatiVerifica{Formula::Manning, 0.013, 200, 0.001, 100000},
       3,
       std::nullopt,
       {"Formula di resistenza", "Portata di progetto (l/sec)", "Portata massima (l/sec)", "Esito",
        "Diametro interno minimo (mm)", "Serie", "Tubazione proposta"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const std::optional<Progetto> p = CalcolaProgetto(c.dati, c.scelta, c.portataMinima);
    ASSERT_TRUE(p);
    // Labels are compared under the point; some labels embed numbers, so they change with the
    // separators.
    EXPECT_EQ(Etichette(RigheProgetto(*p, kPunto)), c.etichette);
  }
}

TEST(Progetto, ValuesWithTheMasksAndTheLocalesSeparators) {
  const std::optional<Progetto> p =
      CalcolaProgetto(DatiVerifica{Formula::Manning, 0.013, 200, 0.001, 10}, 0);
  ASSERT_TRUE(p);
  const std::vector<RigaProgetto> righe = RigheProgetto(*p, kVirgola);
  // Empty entries are rows skipped below, whose values are not compared. The 200 mm pipe gives
  // depths of 157.8 mm, which is 78.9 % full, and 84.5 mm critical.
  const std::vector<std::string> attesi = {
      "Manning n = 0,0130",
      "10,00",
      "",
      "15,8",  // normal depth 0.157828 m
      "78,9",  // h / D
      "",
      "",
      "8,5",  // critical depth 0.084544 m
  };
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    if (!attesi[i].empty()) {
      EXPECT_EQ(righe[i].Testo(kVirgola), attesi[i]) << righe[i].etichetta;
    }
  }
  // Rows from index 9 on are checked by position: regime, the minimum and maximum velocity checks,
  // and then the fill limit.
  EXPECT_EQ(righe[9].Testo(kVirgola), "corrente lenta");
  // The label of the fill-limit row is written with the comma separators passed to RigheProgetto.
  EXPECT_EQ(righe[12].etichetta, "Grado di riempimento massimo 70,0 %");
  EXPECT_EQ(righe[12].Testo(kVirgola), "non verificata") << "78.9 % is above 70 %";
  EXPECT_EQ(righe[10].Testo(kVirgola), "non verificata") << "about 0.38 m/s, below 0.5";
  EXPECT_EQ(righe[11].Testo(kVirgola), "verificata");

  const std::optional<Progetto> insufficiente =
      CalcolaProgetto(DatiVerifica{Formula::Manning, 0.013, 200, 0.001, 1000}, 3);
  ASSERT_TRUE(insufficiente);
  const std::vector<RigaProgetto> esito = RigheProgetto(*insufficiente, kVirgola);
  EXPECT_EQ(esito[3].Testo(kVirgola), "insufficiente");
}

TEST(Progetto, NoPipeOfTheSeriesIsLargeEnough) {
  // About 2.4 m are needed: beyond the largest PVC-U pipe.
  const std::optional<Progetto> p =
      CalcolaProgetto(DatiVerifica{Formula::Manning, 0.013, 200, 0.001, 5000}, 3);
  ASSERT_TRUE(p && p->dimensionamento);
  EXPECT_FALSE(p->proposta);
  // The last row then states that no pipe of the series is large enough.
  EXPECT_EQ(RigheProgetto(*p, kPunto).back().Testo(kPunto), "nessuna tubazione della serie basta");
}

TEST(Progetto, ANoteWhenTheDesignDischargeExceedsTheFullSection) {
  const DatiVerifica dati{Formula::Manning, 0.013, 200, 0.001, 10};
  const std::optional<Progetto> base = CalcolaProgetto(dati, 0);
  ASSERT_TRUE(base);
  // At 10 l/s the flow stays within the full section, so no note is produced.
  EXPECT_FALSE(NotaSezionePiena(*base, kPunto));
  // Between the full-section and the maximum discharge.
  DatiVerifica oltre = dati;
  // The midpoint of the two discharges, which are held in m³/s, times 1000 to give l/s.
  oltre.portataProgetto = (base->verifica.portataPiena + base->verifica.portataMassima) / 2 * 1000;
  const std::optional<Progetto> p = CalcolaProgetto(oltre, 0);
  ASSERT_TRUE(p && p->verifica.moto);
  const std::optional<std::string> nota = NotaSezionePiena(*p, kPunto);
  ASSERT_TRUE(nota);
  EXPECT_NE(nota->find("sezione piena"), std::string::npos);
}

TEST(Progetto, TheLawAsTheHeadingLineWritesIt) {
  // Each law is written with its coefficient's symbol and its own number of decimals, and
  // Colebrook-White adds the unit mm.
  const struct {
    Formula formula;
    double coefficiente;
    const char* atteso;
  } casi[] = {
      {Formula::Bazin, 0.18, "Bazin γ = 0.18"},
      {Formula::Kutter, 0.27, "Kutter m = 0.270"},
      {Formula::GaucklerStrickler, 85, "Gauckler-Strickler ks = 85.00"},
      {Formula::Manning, 0.013, "Manning n = 0.0130"},
      {Formula::ColebrookWhite, 1.5, "Colebrook-White ε = 1.5000 mm"},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(TestoFormula(c.formula, c.coefficiente, kPunto), c.atteso);
  }
}

TEST(Progetto, InvalidInputGivesNothing) {
  // A design discharge that is zero, negative, NaN or infinite yields no Progetto.
  for (double portata : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    EXPECT_FALSE(CalcolaProgetto(DatiVerifica{Formula::Bazin, 0.18, 200, 0.01, portata}, 0))
        << portata;
  }
  DatiVerifica limite{Formula::Bazin, 0.18, 200, 0.01, 10};
  // A fill limit of 120 % is also rejected.
  limite.riempimentoMassimo = 120;
  EXPECT_FALSE(CalcolaProgetto(limite, 0));
}

}  // namespace
