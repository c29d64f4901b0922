#pragma once

#include <string>

#include "calc/maschere.h"

// The current table as a file for the user to keep, read from the
// calculation state: the three heading lines, the column headings and
// units, one row per depth, then the rows of maximum velocity and maximum
// discharge. Numbers carry the locale's decimal separator; the text is UTF-8.

// Plain text with right-aligned columns.
std::string TabellaTesto(const Separatori& separatori);

// CSV for spreadsheets: semicolons where the decimal separator is the comma,
// commas otherwise.
std::string TabellaCsv(const Separatori& separatori);

// The field separator TabellaCsv uses with these separators.
char SeparatoreCampiCsv(const Separatori& separatori);
