#include "hydraulics/formule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/maschere.h"
#include "calc/valore_numerico.h"
#include "idraulica_libro.h"

namespace {

// Characters, not bytes: "ε" is two bytes of UTF-8.
std::size_t Caratteri(const std::string& testo) {
  std::size_t n = 0;
  for (unsigned char c : testo) {
    n += (c & 0xC0) != 0x80;
  }
  return n;
}

TEST(Formule, BazinKeepsTheProgramsTextsAndPresets) {
  const LeggeResistenza& bazin = Legge(Formula::Bazin);
  EXPECT_EQ(&LeggiResistenza().front(), &bazin) << "Bazin is the first, the default";
  EXPECT_STREQ(bazin.nome, "Bazin");
  EXPECT_STREQ(bazin.etichetta, "Coeff. scabrezza Bazin");
  EXPECT_STREQ(bazin.titoloReport, "COEFF. DI SCABREZZA SECONDO BAZIN =  ");
  EXPECT_STREQ(bazin.titoloFile, "COEFF. DI SCABREZZA SECONDO BAZIN = ");
  EXPECT_STREQ(bazin.maschera, "#0.#0");
  ASSERT_EQ(bazin.preimpostazioni.size(), 3u);
  EXPECT_STREQ(bazin.preimpostazioni[0].testo, "0.18: Tubaz. Ø >400 mm, acqua limpida");
  EXPECT_STREQ(bazin.preimpostazioni[1].testo, "0.23: Tubaz. Ø <400 mm, acqua non limpida");
  EXPECT_STREQ(bazin.preimpostazioni[2].testo,
               "0.36: acqua torbida, tubazioni incrostate, depositi");
  EXPECT_EQ(bazin.predefinita, 0u) << "Bazin keeps opening on 0.18";
}

TEST(Formule, EveryLawIsWhereItsEnumSaysAndFoundByName) {
  const char* nomi[] = {"Bazin", "Kutter", "Gauckler-Strickler", "Manning", "Colebrook-White"};
  ASSERT_EQ(LeggiResistenza().size(), std::size(nomi));
  for (std::size_t i = 0; i < std::size(nomi); ++i) {
    const LeggeResistenza& legge = LeggiResistenza()[i];
    EXPECT_EQ(static_cast<std::size_t>(legge.formula), i);
    EXPECT_STREQ(legge.nome, nomi[i]);
    EXPECT_EQ(FormulaDiNome(nomi[i]), legge.formula);
  }
  EXPECT_EQ(FormulaDiNome("bazin"), std::nullopt);
  EXPECT_EQ(FormulaDiNome(""), std::nullopt);
  EXPECT_THROW(Legge(static_cast<Formula>(5)), std::out_of_range);
}

// What the window, the report and the files take from each row must fit
// together: a label that fits the box, headings that differ only by the
// report's second blank, presets whose text reads back as their value, and a
// report mask that shows every preset without rounding it.
TEST(Formule, TextsPresetsAndMasksAgree) {
  const Separatori punto{".", ","};
  for (const LeggeResistenza& legge : LeggiResistenza()) {
    SCOPED_TRACE(legge.nome);
    EXPECT_LE(Caratteri(legge.etichetta), 24u);
    EXPECT_EQ(std::string(legge.titoloReport), std::string(legge.titoloFile) + " ");
    EXPECT_NE(std::string(legge.simbolo), "");
    EXPECT_GE(legge.preimpostazioni.size(), 3u);
    EXPECT_LT(legge.predefinita, legge.preimpostazioni.size());
    for (const Preimpostazione& p : legge.preimpostazioni) {
      SCOPED_TRACE(p.testo);
      EXPECT_EQ(ValoreNumerico(p.testo), p.valore);
      EXPECT_NE(std::string(p.testo).find(": "), std::string::npos);
      EXPECT_EQ(ValoreNumerico(FormattaMaschera(p.valore, legge.maschera, punto)), p.valore);
    }
  }
}

TEST(Formule, InputRuleWantsAKnownLawAndPositiveFiniteNumbers) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    Formula formula;
    double coefficiente, pendenza;
    bool valido;
  } casi[] = {
      {Formula::Manning, 0.013, 0.001, true},         {Formula::Manning, 0, 0.001, false},
      {Formula::Manning, -0.013, 0.001, false},       {Formula::Manning, 0.013, 0, false},
      {Formula::Kutter, std::nan(""), 1, false},      {Formula::Kutter, kInf, 1, false},
      {Formula::Bazin, 0.18, -kInf, false},           {static_cast<Formula>(5), 0.18, 0.001, false},
      {static_cast<Formula>(-1), 0.18, 0.001, false},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(IngressiLeggeValidi(c.formula, c.coefficiente, c.pendenza), c.valido)
        << static_cast<int>(c.formula) << " " << c.coefficiente << " " << c.pendenza;
  }
}

// Near the invert the hydraulic radius goes to 0: every law gives 0 there,
// and Colebrook-White, whose logarithm turns positive, gives no negative
// velocity (nor the NaN of 0 × ∞).
TEST(Formule, NoNegativeOrNaNVelocityNearTheInvert) {
  for (const LeggeResistenza& legge : LeggiResistenza()) {
    const double c = legge.preimpostazioni[0].valore;
    EXPECT_EQ(VelocitaUniforme(legge.formula, c, 0, 0.001), 0) << legge.nome;
    for (double r : {1e-300, 1e-12, 1e-6}) {
      const double v = VelocitaUniforme(legge.formula, c, r, 0.001);
      EXPECT_TRUE(std::isfinite(v) && v >= 0) << legge.nome << " R " << r << ": " << v;
    }
  }
  EXPECT_LT(libro::Velocita(Formula::ColebrookWhite, 1.5, 1e-4, 0.001), 0)
      << "the printed law goes negative here";
  EXPECT_EQ(VelocitaUniforme(Formula::ColebrookWhite, 1.5, 1e-4, 0.001), 0);
}

}  // namespace
