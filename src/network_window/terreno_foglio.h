#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "network_window/foglio_rete.h"

// The ground sampled along the reaches, kept true to the tables: the rows
// follow a reach's new name and go when its manholes change or move. Plain
// values, no Qt: the undo history applies and takes back these changes.

// A change of the rows: some taken out, some added at the end. Only what
// changes is held, so that a step of the history stays small on a network
// with hundreds of thousands of rows.
struct CambioTerreno {
  std::vector<std::pair<std::size_t, PuntoTerreno>> tolti;  // by rising position before
  std::vector<PuntoTerreno> aggiunti;
  bool Vuoto() const { return tolti.empty() && aggiunti.empty(); }
};

void Applica(std::vector<PuntoTerreno>& terreno, const CambioTerreno& cambio);
// Gives back exactly the rows before Applica, in their order.
void Annulla(std::vector<PuntoTerreno>& terreno, const CambioTerreno& cambio);

// The rows of the reaches named taken out, and the new ones added.
CambioTerreno SostituisciTerreno(const std::vector<PuntoTerreno>& terreno,
                                 const std::set<std::string>& tratti,
                                 std::vector<PuntoTerreno> nuovi);

// For each row of a table after an edit, the row it was before, or -1 for
// a new one.
using OriginiRighe = std::vector<int>;
OriginiRighe OriginiStesse(std::size_t righe);
// Rows inserted at the given positions, rising, each where it stands once
// all are in.
OriginiRighe OriginiDopoInserimento(std::size_t righePrima, const std::vector<int>& inserite);
OriginiRighe OriginiDopoRimozione(std::size_t righePrima, const std::vector<int>& tolte);

// The tables before an edit and where their rows went.
struct TabellePrima {
  std::vector<RigaFoglio> pozzetti;
  std::vector<RigaFoglio> tratti;
  OriginiRighe originiPozzetti;  // for each manhole row after
  OriginiRighe originiTratti;    // for each reach row after
};

// What the edit does to the rows of `dopo`: a renamed reach takes its rows
// along; a reach deleted, given other manholes, or one of whose manholes
// moved (x or y), or was deleted or renamed apart from it, loses them. Rows
// of no reach that a new name now claims are dropped too: they were never
// sampled along it.
CambioTerreno TerrenoSegue(const TabellePrima& prima, const FoglioRete& dopo);
