#pragma once

#include <string>

#include "network/rete.h"
#include "network/risultati.h"

// The results as the command-line tool prints them: UTF-8 without a
// byte-order mark, comma-separated and quoted as RFC 4180 asks, numbers with
// the point and up to 15 significant digits whatever the locale, one row per
// reach in the network's order, after the header.
std::string CsvRisultati(const Rete& rete, const RisultatiRete& risultati);
