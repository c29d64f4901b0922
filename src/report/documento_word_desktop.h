#pragma once

#include "calc/maschere.h"
#include "report/documento_word.h"

// The report of the button "Documento Word": into LibreOffice, or else the
// desktop's application for Word templates, found through PATH. Returns once
// the word processor has the document, waiting up to a second to see that
// it starts; the one possible message goes through mostraMessaggio.
void DocumentoWord(const Separatori& separatori, const AvvisoUtente& mostraMessaggio);

// Removes the report's temporary documents that the word processor has had
// time to read, those of earlier runs included. Call at start-up and at exit.
void PulisciDocumentiWord();
