/*
 * Checks that TestoValore writes a stored result of one of six result columns at a given row as
 * text, with that column's scale and mask and with the decimal and thousands separators swapped
 * in. Two failures are also checked: bad row indexes raise ErroreIndice, and values too large to
 * show raise ErroreVirgolaMobile.
 */
#include "calc/colonne.h"

#include <gtest/gtest.h>

#include "calc/errori.h"
#include "calc/variabili_pubbliche.h"

namespace {

TEST(Colonne, ScaleAndMaskEachColumn) {
  // One stored value and the text expected for its column, once with a point and once with a comma
  // as the decimal separator; column 1 shows a hundred times the value at one decimal, so 0.0834
  // becomes 8.3 and 1.0 becomes 100.0.
  const struct {
    int colonna;
    double memorizzato;
    const char* punto;
    const char* virgola;
  } casi[] = {
      {1, 0.0834, "8.3", "8,3"},           {1, 0.0836, "8.4", "8,4"},
      {1, 0.12345, "12.3", "12,3"},        {1, 0.12355, "12.4", "12,4"},
      {1, 0.0005, "0.1", "0,1"},           {1, 1.0, "100.0", "100,0"},
      {2, 0.00314159, "0.0031", "0,0031"}, {3, 2.2369888529, "2.2370", "2,2370"},
      {4, 0.25, "0.2500", "0,2500"},       {5, 1.23456, "123.46", "123,46"},
      {6, 0.0123456, "12.35", "12,35"},    {6, 1234.56789, "1234567.89", "1234567,89"},
  };
  // Clears the shared state first, so values left by other tests cannot show up in the rows read
  // here.
  AzzeraStato();
  VariabiliPubbliche& v = Stato();
  // Ordered as columns 1 to 6, which is why a case's column number less one picks its array.
  ArrayRisultati* arrays[] = {&v.Altezza,         &v.Area,     &v.ContornoBagnato,
                              &v.RaggioIdraulico, &v.Velocita, &v.Portata};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << "column " << c.colonna << ": " << c.memorizzato);
    (*arrays[c.colonna - 1])(5) = c.memorizzato;
    EXPECT_EQ(TestoValore(c.colonna, 5, Separatori{".", ","}), c.punto);
    EXPECT_EQ(TestoValore(c.colonna, 5, Separatori{",", "."}), c.virgola);
  }
}

TEST(Colonne, BadIndexesAndScalingFaultsRaise) {
  AzzeraStato();
  const Separatori separatori{".", ","};
  // Both a row past the end and a negative row raise rather than reading outside the arrays.
  EXPECT_THROW(TestoValore(1, 1006, separatori), ErroreIndice);
  EXPECT_THROW(TestoValore(6, -1, separatori), ErroreIndice);
  // Column 6 shows a thousand times the stored value, and 1e308 times 1000 overflows the double
  // range.
  Stato().Portata(3) = 1e308;
  EXPECT_THROW(TestoValore(6, 3, separatori), ErroreVirgolaMobile);
  // A huge value in the first column is also expected to raise.
  Stato().Altezza(3) = 1e306;
  EXPECT_THROW(TestoValore(1, 3, separatori), ErroreVirgolaMobile);
}

}  // namespace
