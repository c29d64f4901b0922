#pragma once

#include <string>
#include <variant>
#include <vector>

#include "calc/maschere.h"

// The current table as a file for the user to keep, read from the
// calculation state: the three heading lines, the column headings and
// units, one row per depth, then the rows of maximum velocity and maximum
// discharge, and the design check with the sizing when a design discharge
// was given. The text is UTF-8.

// A number of the file: written with its mask in the text file, in full in
// the CSV.
struct NumeroFile {
  double valore;
  std::string maschera;
};

using CellaFile = std::variant<std::string, NumeroFile>;
using RigaFile = std::vector<CellaFile>;

// A part of the file, set off from the next by an empty line. In the text
// file the cells of a row of lines follow one another as they are (a title
// ending in a blank, then its value); those of a table are aligned in
// columns, the first to the left, the others to the right.
struct SezioneFile {
  enum class Forma { Linee, Tabella };
  Forma forma;
  std::vector<RigaFile> righe;
};

// The heading lines, then the table, then the design check when there is
// one. The separators write the numbers that stand inside texts.
std::vector<SezioneFile> ContenutoFile(const Separatori& separatori);

// Plain text; numbers by their masks, with the locale's separators.
std::string TestoSezioni(const std::vector<SezioneFile>& sezioni, const Separatori& separatori);

// CSV for spreadsheets: a UTF-8 byte-order mark, so that they read it as
// UTF-8; semicolons where the decimal separator is the comma, commas
// otherwise; numbers in full, 15 significant digits with the locale's
// decimal separator and no grouping.
std::string CsvSezioni(const std::vector<SezioneFile>& sezioni, const Separatori& separatori);

// The current table's file in either form.
std::string TabellaTesto(const Separatori& separatori);
std::string TabellaCsv(const Separatori& separatori);

// The field separator TabellaCsv uses with these separators.
char SeparatoreCampiCsv(const Separatori& separatori);

// The byte-order mark that begins the CSV.
inline constexpr const char* kMarcaUtf8 = "\xEF\xBB\xBF";
