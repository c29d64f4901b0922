#pragma once

#include <string>
#include <variant>

#include "network/rete.h"
#include "network/risultati.h"

// The project file: one GeoPackage, written and read with GDAL/OGR, that a
// GIS opens as it is. Layers `pozzetti` (points), `tratti` (lines) and the
// table `parametri` (chiave, valore); the table `terreno_tratti` (tratto,
// progressiva, quota) when the network has ground between manholes; on save the results go into
// `tratti` as `ris_` fields, which opening ignores.

// The network the file holds, or one Italian message naming what is wrong
// with it (not a GeoPackage, a missing layer or field).
std::variant<Rete, std::string> ApriGeoPackage(const std::string& percorso);

// Writes the network and its results to the file, through a temporary file
// in the same folder renamed into place, so that a failure leaves the
// previous file as it was. Layers and fields of the previous file that the
// project does not use are kept. An empty text when it was written; the
// Italian message otherwise.
std::string SalvaGeoPackage(const Rete& rete, const RisultatiRete& risultati,
                            const std::string& percorso);
