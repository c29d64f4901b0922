/*
 * Checks CsvRisultati on the small test network. The rows must be byte-for-byte as written,
 * reaches without results must have empty result fields, and the Italian locale must change
 * neither the decimal point nor the digits.
 */
#include "network/csv_rete.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>

#include "file_di_prova.h"
#include "rete_di_prova.h"

namespace {

// Each row of the small network, field by field: the names quoted where
// they hold a comma or a quote, empty numbers empty, the flags' comma quoted.
const char* const kRighe[] = {
    "T1,P1,P2,50,1.25,,,,,,,,,,123.456789012346,,PVC-U SN8 (SDR 34),376.6,,71.25,,,,,,,"
    "103.05,,,,,,,\"tubo insufficiente, velocità minima\"",
    "\"Tratto \"\"B\"\", via Roma\",P2,\"Pozzetto «Via Roma», 3\",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,"
    "non calcolato: il pozzetto «X» non esiste",
    "T3,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,verificato",
};

TEST(CsvRete, HeaderAndRowsAsWritten) {
  // Four lines: the header and one row for each reach.
  const auto righe = Righe(CsvRisultati(ReteDiProva(), RisultatiDiProva()));
  ASSERT_EQ(righe.size(), 4u);
  EXPECT_EQ(righe[0], kIntestazioneCsv);
  for (std::size_t i = 0; i < std::size(kRighe); ++i) {
    EXPECT_EQ(righe[i + 1], kRighe[i]) << "row " << i + 1;
  }
}

TEST(CsvRete, ReachesWithoutResultsHaveEmptyResultFields) {
  const auto righe = Righe(CsvRisultati(ReteDiProva(), {}));
  ASSERT_EQ(righe.size(), 4u);
  // With no results, each result column still gets its separator, so a row is the three names
  // followed by one comma per column.
  EXPECT_EQ(righe[1], "T1,P1,P2" + std::string(ColonneRisultati().size(), ','));
}

TEST(CsvRete, PointAndFullDigitsUnderTheDecimalComma) {
  const std::string inC = CsvRisultati(ReteDiProva(), RisultatiDiProva());
  // The output is first written under the C locale and then written again after switching to
  // it_IT.UTF-8. The snprintf check proves the switch took effect, so matching output shows the
  // writer ignores the locale's decimal comma.
  LocaleItaliano italiano;
  ASSERT_TRUE(italiano.Ok()) << "the build's it_IT.UTF-8 locale (localedef) is missing";
  char virgola[8];
  std::snprintf(virgola, sizeof virgola, "%.1f", 1.5);
  ASSERT_STREQ(virgola, "1,5") << "the locale has the decimal comma";
  EXPECT_EQ(CsvRisultati(ReteDiProva(), RisultatiDiProva()), inC);
}

}  // namespace
