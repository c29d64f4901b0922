#pragma once

#include <filesystem>
#include <string>

#include "report/relazione.h"

// Writes the report as a Word template package (.dotx), so that the word
// processor opens it as a new untitled document. Returns what went wrong,
// for the user, naming the file; empty when it was written. A failed write
// leaves no file.
std::string ScriviDotx(const Relazione& relazione, const std::filesystem::path& percorso);

// The same report as a document (.docx), which the word processor opens as
// the file itself: for reports written to a name the user chose.
std::string ScriviDocx(const Relazione& relazione, const std::filesystem::path& percorso);
