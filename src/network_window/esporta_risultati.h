#pragma once

#include <string>

#include "calc/maschere.h"
#include "network/risultati.h"
#include "network_window/foglio_rete.h"

// The results for a spreadsheet, as the calculator writes its CSV: the
// header of the command line's CSV (tratto, monte, valle and the result
// columns), a byte-order mark, semicolons where the decimal separator is the
// comma, and every number in full with the locale's separator.
std::string CsvRisultatiFoglio(const FoglioRete& foglio, const RisultatiRete& risultati,
                               const Separatori& separatori);
