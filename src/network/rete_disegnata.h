#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/importa_gis.h"
#include "network/indice_spaziale.h"

// The drawn network as read from its layers, before it becomes a project:
// the lines with their vertices and values, the surveyed points. Plain
// values, no GDAL: how lines and points become manholes and reaches.

struct LineaDisegnata {
  std::int64_t elemento = 0;  // the feature id
  std::string nome;
  std::vector<PuntoPiano> vertici;  // from the first to the last: the direction of flow
  Tratto valori;                    // area, φ, inhabitants, slope, diameter
};

struct PuntoRilevato {
  std::int64_t elemento = 0;
  PuntoPiano posizione;  // in the lines' system
  Pozzetto valori;       // name and levels; an empty name names nothing
};

struct ReteDisegnata {
  std::vector<LineaDisegnata> linee;
  std::vector<PuntoRilevato> punti;
  std::string stratoLinee;  // the layers' names, for the messages
  std::string stratoPunti;
};

// Every vertex joins the nearest manhole placed within the tolerance, or
// places one; consecutive vertices on one manhole are one. A line with
// bends becomes a chain of reaches "nome.1", "nome.2"…, its area and
// inhabitants split by length. The surveyed point nearest to a manhole
// within the tolerance names it and gives its levels; the other manholes
// are named "P1", "P2"… in order of first appearance. The messages list
// what is left out and the lines that end in the middle of another.
void ComponiRete(const ReteDisegnata& disegno, double tolleranza, Importazione& importazione);

// The prefix of a message about a feature: "Elemento 7 di «strato»: ".
std::string SuElemento(std::int64_t elemento, const std::string& strato);
