/*
 * Maps each Operazione to its name in the word processor's object model and lets a hook make any
 * chosen call fail. Esegui asks the Guasto hook before a call and, when the hook answers true,
 * throws ErroreWord naming that call, so the failure reads like one the word processor itself
 * reports.
 */
#include "report/operazioni_word.h"

#include <array>
#include <string>

#include "report/errore_word.h"

namespace word {

namespace {

// Indexed by the enum's value, so the entries must stay in the enumerators' order; the size is
// taken from the last enumerator, CentimetersToPoints, plus one.
constexpr std::array<std::string_view,
                     static_cast<std::size_t>(Operazione::CentimetersToPoints) + 1>
    kNomi = {
        "GetObject(\"Word.Application\")",
        "CreateObject(\"Word.Application\")",
        "Word.Global",
        "Application.Visible",
        "Application.Application",
        "Application.WindowState",
        "Application.Documents",
        "Documents.Add",
        "Selection",
        "Selection.TypeText",
        "Selection.ParagraphFormat",
        "ParagraphFormat.Alignment",
        "ActiveDocument",
        "Selection.Font",
        "Font.Name",
        "Font.Size",
        "Selection.Range",
        "Document.Tables",
        "Tables.Add",
        "Tables.Item",
        "Table.Cell",
        "Cell.Range",
        "Range.InsertAfter",
        "Table.Columns",
        "Columns.Item",
        "Column.SetWidth",
        "Rows",
        "Rows.Item",
        "Row.Select",
        "Rows.HeadingFormat",
        "Selection.MoveDown",
        "CentimetersToPoints",
};

}  // namespace

std::string_view NomeOperazione(Operazione operazione) {
  // at() throws std::out_of_range for a value past the table instead of reading beyond it.
  return kNomi.at(static_cast<std::size_t>(operazione));
}

void Esegui(const Guasto& guasto, Operazione operazione) {
  // An empty hook means no call ever fails. For example, a hook that returns true for TablesAdd
  // makes this throw "Errore di automazione in Tables.Add.".
  if (guasto && guasto(operazione)) {
    throw ErroreWord("Errore di automazione in " + std::string(NomeOperazione(operazione)) + ".");
  }
}

}  // namespace word
