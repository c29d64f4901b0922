#pragma once

#include <functional>
#include <string>

#include "calc/maschere.h"
#include "report/sessione_word.h"

using AvvisoUtente = std::function<void(const std::string&)>;

// Writes the table of the last computation as a report into a new document
// of the word processor, which then shows it untitled and unsaved. A failed
// step is skipped; the only message, through mostraMessaggio, is that no word
// processor can be reached or started. Leaves Riga at 7 and RigaTabella at 3.
void DocumentoWord(SessioneWord& sessione, const Separatori& separatori,
                   const AvvisoUtente& mostraMessaggio);
