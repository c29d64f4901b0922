#pragma once

#include <functional>

// Computes the whole table from Diametro, IncrementoAltezza, Pendenza, the
// resistance law Formula and its coefficient CoeffBazin: rows 1 … N of the
// depth series, then the rows of maximum velocity (N + 1) and maximum
// discharge (N + 2). When every row is stored it calls riempiGriglia, which
// shows the table; the caller decides what that is. A fault (non-finite
// input, an overflow) raises an ErroreEsecuzione and leaves the state as the
// last completed computation left it.
void CalcolaTabella(const std::function<void()>& riempiGriglia);
