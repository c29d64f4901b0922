#pragma once

#include "network/rete.h"
#include "network/risultati.h"

// The design of a whole network, reach by reach from the heads downstream,
// in the order an engineer computes it: the checks of the input, the
// cumulative areas and inhabitants, the flows, the pipe, the slope and the
// levels. A reach that cannot be computed, and every reach downstream of it,
// gets no results and the reason; the rest of the network is still computed.
// It never raises.
RisultatiRete ProgettaRete(const Rete& rete);
