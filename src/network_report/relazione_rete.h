#pragma once

#include "network/rete.h"
#include "network/risultati.h"
#include "network_report/scrivi_relazione_rete.h"
#include "report/relazione.h"

// The network's report (relazione di calcolo), as a value the calculator's
// writer writes: the title with the project and the date; the parameters
// grouped as the window groups them; the reach table in a landscape section,
// split in flows and pipe, then levels and outcome, each beginning with the
// reach's name and repeating its heading rows on every page; the flags and
// errors reach by reach in sentences; the profile of the main path as a
// picture; page numbers.

Relazione ComponiRelazioneRete(const Rete& rete, const RisultatiRete& risultati,
                               const DatiRelazione& dati);
