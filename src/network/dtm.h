#pragma once

#include <string>
#include <variant>
#include <vector>

#include "network/rete.h"

// Ground levels from a terrain model: any raster GDAL opens, its band 1 and
// its nodata value, sampled bilinearly between the centres of the four
// nearest cells. At the manholes it gives their ground levels; along each
// reach, the ground between them every Δ (the smaller cell size).

// What a run of the terrain model changes, so that the window applies it as
// one undo step and the command line as it is.
struct QuoteDtm {
  struct QuotaPozzetto {
    std::size_t pozzetto = 0;  // index in Rete::pozzetti
    double quota = 0;
  };
  std::vector<QuotaPozzetto> quote;  // only the levels that change
  // The reaches sampled: their rows in terreno_tratti are replaced by
  // `punti` (which holds rows of these reaches only). A reach that could
  // not be sampled is not among them, and keeps the rows it had.
  std::vector<std::string> trattiCampionati;
  std::vector<PuntoTerreno> punti;
  // One Italian line for each manhole or reach that could not be sampled.
  std::vector<std::string> messaggi;
};

// By default only empty ground levels are filled; `sostituisci` replaces
// them all. The Italian message when the raster cannot be read.
std::variant<QuoteDtm, std::string> QuoteDaDtm(const Rete& rete, const std::string& raster,
                                               bool sostituisci);

// Applies the change: the manholes' levels, and the sampled reaches' rows
// replaced.
void ApplicaQuoteDtm(Rete& rete, const QuoteDtm& quote);
