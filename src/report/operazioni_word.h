#pragma once

#include <functional>
#include <string_view>

namespace word {

// Every call of the word processor that the report makes, for the hook that
// makes one of them fail.
enum class Operazione {
  Attach,
  Create,
  Global,
  Visible,
  Application,
  WindowState,
  Documents,
  DocumentsAdd,
  Selection,
  TypeText,
  ParagraphFormat,
  Alignment,
  ActiveDocument,
  Font,
  FontName,
  FontSize,
  Range,
  Tables,
  TablesAdd,
  TablesItem,
  Cell,
  CellRange,
  InsertAfter,
  Columns,
  ColumnsItem,
  SetWidth,
  Rows,
  RowsItem,
  RowSelect,
  HeadingFormat,
  MoveDown,
  CentimetersToPoints,
};

// The call's name in Word's object model, e.g. "Tables.Add".
std::string_view NomeOperazione(Operazione operazione);

// Asked before every call: true makes that call fail as the word processor
// would. Faults that a real word processor gives only by chance are made
// this way.
using Guasto = std::function<bool(Operazione)>;

// Raises ErroreWord when the hook makes this call fail.
void Esegui(const Guasto& guasto, Operazione operazione);

}  // namespace word
