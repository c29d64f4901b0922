#pragma once

#include "calc/tabella.h"
#include "calc/variabili_pubbliche.h"

// The largest table the input rules allow, 100 steps, computed into the
// calculation state.
inline void CalcolaTabellaMassima() {
  VariabiliPubbliche& v = Stato();
  v.Diametro = 100;
  v.IncrementoAltezza = 1;
  v.Pendenza = 0.01;
  v.CoeffBazin = 0.18;
  CalcolaTabella([] {});
}
