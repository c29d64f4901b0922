#pragma once

#include "calc/maschere.h"
#include "report/oggetti_word.h"
#include "report/sessione_word.h"

// The carriage return that ends a typed paragraph.
inline constexpr const char* kACapo = "\r";

// The depth table, then the tables of maximum velocity and of maximum
// discharge under their titles, at the insertion point.
void ScriviTabelle(SessioneWord& sessione, const word::Applicazione& app,
                   const Separatori& separatori);

// Makes rows 1 and 2 of the document's tables 1 to 3 heading rows, repeated
// on every page, in a small font.
void FormattaIntestazioni(SessioneWord& sessione);
