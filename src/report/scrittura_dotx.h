#pragma once

#include <filesystem>

#include "report/documento_memoria.h"

// Writes the document as a Word template package (.dotx), so that the word
// processor opens it as a new untitled document. Raises ErroreWord with the
// reason when the file cannot be written.
void ScriviDotx(const memoria::Documento& documento, const std::filesystem::path& percorso);
