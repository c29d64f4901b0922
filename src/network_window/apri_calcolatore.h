#pragma once

#include <string>

#include "network/rete.h"
#include "network/risultati.h"

class FormPrincipale;

// A calculator window for one reach of the network, with the reach's pipe
// typed in as a user would type it: internal diameter, slope, law and
// coefficient, design discharge, series and limits, and the mean foul flow
// as the minimum discharge, so that both tools judge self-cleansing alike.
// None, and the reason in errore, when the reach has no pipe to show.
FormPrincipale* ApriNelCalcolatore(const Rete& rete, int riga, const RisultatoTratto& risultato,
                                   std::string& errore);
