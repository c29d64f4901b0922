#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// A sewer network as the designer enters it: manholes, the reaches between
// them and the project's parameters. Plain values, no Qt: the window, the
// project file and the command-line tool all read and write this.

// A manhole (pozzetto).
struct Pozzetto {
  std::string nome;  // unique
  std::optional<double> x, y;           // plan position, m; both or neither
  std::optional<double> quotaTerreno;   // ground level, m; required
  std::optional<double> quotaRecapito;  // at an outlet: the lowest invert the receiving body takes, m
};

// A reach (tratto) from one manhole down to the next. An empty number means
// what the design makes of it: a length from the positions, a slope that
// follows the ground, a pipe chosen from the series, 0 for area, φ and
// inhabitants.
struct Tratto {
  std::string nome;  // unique
  std::string pozzettoMonte;
  std::string pozzettoValle;
  std::optional<double> lunghezza;      // m, > 0
  std::optional<double> area;           // ha, ≥ 0, its own
  std::optional<double> coeffAfflusso;  // φ, 0 … 1
  std::optional<double> abitanti;       // its own, ≥ 0
  std::optional<double> pendenza;       // ‰, typed: used as typed, must be > 0
  std::optional<double> diametro;       // mm, internal: the reach is verified with it
  std::string serie;                    // a series' name; empty: the project's
};

// The ground between two manholes, sampled along a reach: a level at a
// distance from its upstream manhole.
struct PuntoTerreno {
  std::string tratto;
  double progressiva = 0;  // m from the upstream manhole
  double quota = 0;        // m
};

// The project parameters as texts under their keys, exactly as the project
// file's `parametri` table holds them; ParametriRete reads them. A missing or
// empty key takes its default.
using TestiParametri = std::map<std::string, std::string>;

struct Rete {
  std::vector<Pozzetto> pozzetti;
  std::vector<Tratto> tratti;  // in the order of the project's features
  TestiParametri parametri;
  std::vector<PuntoTerreno> terrenoTratti;
  // Positions are in metres: a projected system in metres, or none at all.
  // False for a system in degrees or other units, where a length taken from
  // the positions is an error.
  bool posizioniInMetri = true;
  std::optional<int> epsg;  // the coordinate system, when one is recorded
};
