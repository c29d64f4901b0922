#include "report/oggetti_word.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "banco_report.h"
#include "report/errore_word.h"

namespace {

using word::Applicazione;
using word::Globale;

// Calls that Word refuses are refused here too, with an error the report
// can skip, never with a crash.
TEST(OggettiWord, CallsOutOfRangeFail) {
  const struct {
    const char* nome;
    std::function<void(const Applicazione&, const Globale&)> chiamata;
  } casi[] = {
      {"Cell row 0", [](auto&, auto& g) { g.ActiveDocument().Tables().Item(1).Cell(0, 1); }},
      {"Cell row past the end",
       [](auto&, auto& g) { g.ActiveDocument().Tables().Item(1).Cell(3.6, 1); }},
      {"Cell row NaN",
       [](auto&, auto& g) { g.ActiveDocument().Tables().Item(1).Cell(std::nan(""), 1); }},
      {"Cell column 7", [](auto&, auto& g) { g.ActiveDocument().Tables().Item(1).Cell(1, 7); }},
      {"Columns.Item 0",
       [](auto&, auto& g) { g.ActiveDocument().Tables().Item(1).Columns().Item(0); }},
      {"Rows.Item 4", [](auto&, auto& g) { g.ActiveDocument().Tables().Item(1).Rows().Item(4); }},
      {"Tables.Item 2", [](auto&, auto& g) { g.ActiveDocument().Tables().Item(2); }},
      {"SetWidth 0",
       [](auto&, auto& g) {
         g.ActiveDocument().Tables().Item(1).Columns().Item(1).SetWidth(0, 1);
       }},
      {"SetWidth NaN",
       [](auto&, auto& g) {
         g.ActiveDocument().Tables().Item(1).Columns().Item(1).SetWidth(std::nanf(""), 1);
       }},
      {"SetWidth 23 inches",
       [](auto&, auto& g) {
         g.ActiveDocument().Tables().Item(1).Columns().Item(1).SetWidth(1656, 1);
       }},
      {"SetWidth ruler style 2",
       [](auto&, auto& g) {
         g.ActiveDocument().Tables().Item(1).Columns().Item(1).SetWidth(70, 2);
       }},
      {"Tables.Add 0 rows",
       [](auto&, auto& g) { g.ActiveDocument().Tables().Add(g.Selection().Range(), 0, 6); }},
      {"Tables.Add 64 columns",
       [](auto&, auto& g) { g.ActiveDocument().Tables().Add(g.Selection().Range(), 1, 64); }},
      {"Tables.Add inside a table",
       [](auto&, auto& g) {
         g.ActiveDocument().Tables().Item(1).Rows().Item(1).Select();
         g.ActiveDocument().Tables().Add(g.Selection().Range(), 2, 2);
       }},
      {"Selection.Rows outside a table", [](auto&, auto& g) { g.Selection().Rows(); }},
      {"HeadingFormat 5",
       [](auto&, auto& g) {
         g.ActiveDocument().Tables().Item(1).Rows().Item(1).Select();
         g.Selection().Rows().HeadingFormat(5);
       }},
      {"Alignment 4", [](auto& app, auto&) { app.Selection().ParagraphFormat().Alignment(4); }},
      {"WindowState 3", [](auto& app, auto&) { app.Application().WindowState(3); }},
      {"Font.Size 0", [](auto&, auto& g) { g.Selection().Font().Size(0); }},
      {"Font.Name empty", [](auto&, auto& g) { g.Selection().Font().Name(""); }},
      {"MoveDown by paragraphs", [](auto&, auto& g) { g.Selection().MoveDown(4, 1); }},
      {"MoveDown extending", [](auto&, auto& g) { g.Selection().MoveDown(5, 1, 1); }},
  };
  BancoReport banco;
  const Applicazione app = banco.sessione().Create();
  const Globale& g = banco.sessione().Global();
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    app.Documents().Add();
    app.Selection().TypeText("prima\r");
    g.ActiveDocument().Tables().Add(g.Selection().Range(), 3, 6);
    g.Selection().MoveDown(word::kUnitaRiga, 4);  // to the paragraph below
    EXPECT_THROW(caso.chiamata(app, g), ErroreWord);
  }
}

// Once handed to the word processor, a document is the user's: the objects
// of the report no longer reach it.
TEST(OggettiWord, AHandedOverDocumentIsOutOfReach) {
  BancoReport banco;
  const Applicazione app = banco.sessione().Create();
  const word::Selezione selezione = (app.Documents().Add(), app.Selection());
  ASSERT_FALSE(banco.sessione().Consegna().has_value());
  EXPECT_THROW(selezione.TypeText("dopo"), ErroreWord);
  EXPECT_THROW(banco.sessione().Global().ActiveDocument(), ErroreWord);
}

}  // namespace
