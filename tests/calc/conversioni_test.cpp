/*
 * Checks the text-to-number and number-to-text conversions. ValoreNumerico and LeggiNumero read a
 * number from the start of a text. TestoGenerale writes a number as text that reads back as the
 * same number. FormattaMaschera writes a value under a digit mask with chosen separators, and
 * MascheraEsatta widens a mask so that no digits of the value are lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/errori.h"
#include "calc/maschere.h"
#include "calc/testo_generale.h"
#include "calc/valore_numerico.h"

namespace {

// Overflowing readings are expected to give infinity rather than raise.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The value, and whether the reading took the whole text: what the window
// marks when it did not.
TEST(ValoreNumerico, ReadsTheLongestNumericPrefix) {
  // Blanks, tabs and newlines inside the number are skipped. A single comma counts as a decimal
  // point, but a second separator of either kind stops the reading. &H and &O prefixes read hex
  // and octal. An empty text reads as 0 and counts as whole, while a lone sign or point counts as
  // not whole.
  const struct {
    const char* testo;
    double atteso;
    bool intero;
  } casi[] = {
      {"200", 200, true},
      {"0.01", 0.01, true},
      {"  42", 42, true},
      {"1 000", 1000, true},
      {"- 5", -5, true},
      {"+7", 7, true},
      {"\t1\n2", 12, true},
      {".5", 0.5, true},
      {"5.", 5, true},
      {"1.2.3", 1.2, false},
      {"0,01", 0.01, true},
      {"0,2", 0.2, true},
      {"1000,5", 1000.5, true},
      {",5", 0.5, true},
      {"5,", 5, true},
      {"1,5e2", 150, true},
      {"1.000,5", 1, false},
      {"1,000.5", 1, false},
      {"1,2,3", 1.2, false},
      {",", 0, false},
      {"-,", 0, false},
      {"12abc", 12, false},
      {"abc", 0, false},
      {"", 0, true},
      {"-", 0, false},
      {".", 0, false},
      {"+.", 0, false},
      {"--5", 0, false},
      {"1e3", 1000, true},
      {"1E-2", 0.01, true},
      {"1 e + 2", 100, true},
      {"2E", 2, false},
      {"2E+", 2, false},
      {"2Ex", 2, false},
      {"1e3.5", 1000, false},
      {"&HFF", 255, true},
      {"&hff", 255, true},
      {"&O17", 15, true},
      {"&o8", 0, false},
      {"&H", 0, false},
      {"&X1", 0, false},
      {"&", 0, false},
      {"0.18: Tubaz. Ø >400 mm, acqua limpida", 0.18, false},
      {"1e999", kInf, true},
      {"-1e999", -kInf, true},
      {"1e-999", 0, true},
      {"0e99999", 0, true},
      {"4.94065645841247E-324", 4.94065645841247E-324, true},
      {"1e99999999999999999999999", kInf, true},
  };
  // Each text is read through both entry points, so the two readers must agree on the value.
  for (const auto& c : casi) {
    EXPECT_EQ(ValoreNumerico(c.testo), c.atteso) << '"' << c.testo << '"';
    const LetturaNumerica lettura = LeggiNumero(c.testo);
    EXPECT_EQ(lettura.valore, c.atteso) << '"' << c.testo << '"';
    EXPECT_EQ(lettura.intero, c.intero) << '"' << c.testo << '"';
  }
}

// Each input here is a megabyte long, to show the reader neither truncates the digits nor stops
// early.
TEST(ValoreNumerico, ReadsAMegabyteOfDigitsWhole) {
  const std::string cifre(1 << 20, '7');
  EXPECT_EQ(ValoreNumerico(cifre), kInf);
  // A point followed by 2^20 sevens rounds to the same double as 7/9.
  EXPECT_EQ(ValoreNumerico("0." + cifre), 7.0 / 9.0);
  EXPECT_EQ(ValoreNumerico(std::string(1 << 20, ' ') + "3"), 3);
  // A one followed by 2^20 zeros and the exponent -1048576 gives exactly 1. That requires the
  // digit count and the exponent to be combined before converting, because a power of ten of that
  // size on its own overflows to infinity.
  EXPECT_EQ(ValoreNumerico("1" + std::string(1 << 20, '0') + "e-1048576"), 1);
  EXPECT_EQ(ValoreNumerico("&H" + std::string(1 << 20, 'F')), kInf);
}

// Plain notation is used up to 15 digits. From 1e15 up, and below 0.0001, the exponent form is
// used, with a sign and at least two exponent digits. Negative zero is written as 0. 2/3 shows
// that 15 significant digits are kept.
TEST(TestoGenerale, WritesWhatReadsBackAsTheSameNumber) {
  const struct {
    double numero;
    const char* atteso;
  } casi[] = {
      {200, "200"},
      {0.01, "0.01"},
      {100, "100"},
      {0, "0"},
      {-0.0, "0"},
      {-3.5, "-3.5"},
      {1.5, "1.5"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1e20, "1E+20"},
      {1.5e-7, "1.5E-07"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1e300, "1E+300"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {1234567.125, "1234567.125"},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(TestoGenerale(c.numero), c.atteso);
    // Read back, the text gives the number taken at 15 significant digits.
    EXPECT_EQ(ValoreNumerico(c.atteso), std::stod(c.atteso)) << c.atteso;
  }
  // These numbers must survive a full round trip exactly, including the smallest subnormal and a
  // value near the largest double.
  for (double numero : {200.0, 0.01, 1e20, 1.5e-7, 4.94065645841247E-324, 1.7976931348623e308}) {
    EXPECT_EQ(ValoreNumerico(TestoGenerale(numero)), numero) << TestoGenerale(numero);
  }
}

// One value under one mask, with the text expected under three pairs of separators.
struct CasoMaschera {
  double valore;
  const char* maschera;
  const char* punto;    // "." decimal, "," thousands
  const char* virgola;  // "," decimal, "." thousands
  const char* strano;   // "d" decimal, "_" thousands
};

// Builds the separators from the two strings and formats the case's value under its mask.
std::string Testo(const CasoMaschera& c, const char* decimale, const char* migliaia) {
  return FormattaMaschera(c.valore, c.maschera, Separatori{decimale, migliaia});
}

// Halves round away from zero even where the binary value lies just below the half: 1.005 gives
// 1.01 and 2.675 gives 2.68. A value that rounds to zero loses its minus sign. A comma in the
// integer part of the mask groups thousands. The integer part keeps at least one digit even under
// a mask of only '#'.
TEST(Maschere, EveryPlaceShownHalvesAwayFromZeroUnderAnySeparators) {
  const CasoMaschera casi[] = {
      {0.25, "##0.###0", "0.2500", "0,2500", "0d2500"},
      {12.345, "#0.#0", "12.35", "12,35", "12d35"},
      {0.125, "#0.#0", "0.13", "0,13", "0d13"},
      {1.005, "#0.#0", "1.01", "1,01", "1d01"},
      {-1.005, "#0.#0", "-1.01", "-1,01", "-1d01"},
      {2.675, "###0.#0", "2.68", "2,68", "2d68"},
      {0.456, "#0.#0", "0.46", "0,46", "0d46"},
      {0.01234, "#0.###0", "0.0123", "0,0123", "0d0123"},
      {0.00314159, "##0.###0", "0.0031", "0,0031", "0d0031"},
      {123.456, "###0.#0", "123.46", "123,46", "123d46"},
      {12.35, "#####0.#0", "12.35", "12,35", "12d35"},
      {1234567.89, "#####0.#0", "1234567.89", "1234567,89", "1234567d89"},
      {8.3, "###0.0", "8.3", "8,3", "8d3"},
      {100, "###0.0", "100.0", "100,0", "100d0"},
      {0, "##0.###0", "0.0000", "0,0000", "0d0000"},
      {-0.00004, "##0.###0", "0.0000", "0,0000", "0d0000"},
      {-0.00005, "##0.###0", "-0.0001", "-0,0001", "-0d0001"},
      {0.5, "####.#", "0.5", "0,5", "0d5"},
      {0.99995, "0.###0", "1.0000", "1,0000", "1d0000"},
      {9999.96, "####.#", "10000.0", "10000,0", "10000d0"},
      {1000, "###,##0", "1,000", "1.000", "1_000"},
      {200, "###,##0", "200", "200", "200"},
      {1234567.5, "###,##0", "1,234,568", "1.234.568", "1_234_568"},
      {-1234, "###,##0", "-1,234", "-1.234", "-1_234"},
      {0.4, "###,##0", "0", "0", "0"},
      {1e20, "###0.0", "100000000000000000000.0", "100000000000000000000,0",
       "100000000000000000000d0"},
      {1e-300, "#0.#0", "0.00", "0,00", "0d00"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.valore << " under " << c.maschera);
    // The same case under three separator pairs, the last one unlike any locale's, so the output
    // cannot depend on the point or the comma.
    EXPECT_EQ(Testo(c, ".", ","), c.punto);
    EXPECT_EQ(Testo(c, ",", "."), c.virgola);
    EXPECT_EQ(Testo(c, "d", "_"), c.strano);
  }
}

// A heading's mask gains decimals only where it would round the value, and
// at most ten.
TEST(Maschere, AnExactMaskWidensOnlyWhereTheMaskWouldRound) {
  const struct {
    double valore;
    const char* maschera;
    const char* esatta;
    const char* testo;  // with the point and the comma for thousands
  } casi[] = {
      {200, "###,##0", "###,##0", "200"},
      {1000, "###,##0", "###,##0", "1,000"},
      {593.2, "###,##0", "###,##0.0", "593.2"},
      {1234.56, "###,##0", "###,##0.00", "1,234.56"},
      {0.01, "#0.###0", "#0.###0", "0.0100"},
      {0.00035, "#0.###0", "#0.###00", "0.00035"},
      {0.18, "#0.#0", "#0.#0", "0.18"},
      {0.125, "#0.#0", "#0.#00", "0.125"},
      {0.1 + 0.2, "#0.#0", "#0.#0", "0.30"},  // 0.30000000000000004 at 15 digits is 0.3
      {1e-12, "#0.###0", "#0.###0000000", "0.0000000000"},
      {1.23456789012345, "#0.#0", "#0.#000000000", "1.2345678901"},
      {315.5, "####.#", "####.#", "315.5"},
      {0, "#0.#0", "#0.#0", "0.00"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.valore << " under " << c.maschera);
    // The widened mask is then applied, so the test also checks that it actually shows the value.
    const std::string esatta = MascheraEsatta(c.valore, c.maschera);
    EXPECT_EQ(esatta, c.esatta);
    EXPECT_EQ(FormattaMaschera(c.valore, esatta, Separatori{".", ","}), c.testo);
  }
}

// The UTF-8 strings are put in whole, so a separator may take several bytes.
TEST(Maschere, SeparatorsMayBeLongerThanOneCharacter) {
  const Separatori separatori{"\u066B", "\u202F"};  // Arabic decimal, narrow no-break space
  EXPECT_EQ(FormattaMaschera(1234.5, "###,##0", separatori), "1\u202F235");
  EXPECT_EQ(FormattaMaschera(1.25, "#0.#0", separatori), "1\u066B25");
}

// Infinities and NaN raise instead of producing text.
TEST(Maschere, NonFiniteValuesRaise) {
  for (double valore : {kInf, -kInf, std::nan("")}) {
    EXPECT_THROW(FormattaMaschera(valore, "#0.#0", Separatori{".", ","}), ErroreVirgolaMobile);
  }
}

}  // namespace
