#include "grid/copia_griglia.h"

#include <gtest/gtest.h>

#include <string>

#include "grid/griglia.h"

namespace {

// A small grid whose every cell says where it is.
CelleGriglia GrigliaNota() {
  CelleGriglia griglia;
  griglia.SetRows(6);
  for (int riga = 0; riga < 6; ++riga) {
    for (int colonna = 0; colonna < 7; ++colonna) {
      ScriviCella(std::to_string(riga) + std::to_string(colonna), riga, colonna, griglia);
    }
  }
  return griglia;
}

TEST(CopiaGriglia, CellsAsTabSeparatedRectangleWithGapsEmpty) {
  const CelleGriglia griglia = GrigliaNota();
  const struct {
    const char* caso;
    std::vector<CellaGriglia> selezione;
    bool righeIntere;
    std::string atteso;
  } casi[] = {
      {"one cell", {{3, 2}}, false, "32\n"},
      {"a block, in any order", {{3, 2}, {2, 1}, {2, 2}, {3, 1}}, false, "21\t22\n31\t32\n"},
      {"two apart: the cells between stay empty",
       {{2, 1}, {4, 3}},
       false,
       "21\t\t\n\t\t\n\t\t43\n"},
      {"whole rows bring the headings and labels",
       {{5, 1}, {2, 6}},
       true,
       "00\t01\t02\t03\t04\t05\t06\n10\t11\t12\t13\t14\t15\t16\n"
       "20\t21\t22\t23\t24\t25\t26\n50\t51\t52\t53\t54\t55\t56\n"},
      {"nothing selected", {}, false, ""},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(TestoCopiato(griglia, c.selezione, c.righeIntere), c.atteso) << c.caso;
  }
}

}  // namespace
