#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// Networks drawn for the import's tests, written with OGR as a GIS or a CAD
// program would write them.

// A feature: its geometry as WKT (empty for none) and its fields, a text or
// a number; a field's type is that of its first value.
struct ElementoDisegnato {
  std::string wkt;
  std::map<std::string, std::variant<std::string, double>> campi;
};

// A line's WKT from points in metres about an origin in UTM zone 32N.
inline constexpr double kEstOrigine = 500000;
inline constexpr double kNordOrigine = 5000000;
std::string Linea(const std::vector<std::pair<double, double>>& vertici);

// Writes a layer with the OGR driver into a new or (`aggiungi`) an existing
// file; the system when given. For a DXF drawing the layer's name is the CAD
// layer of the entities that name none in their field "Layer". Fails the
// test when OGR refuses.
void ScriviStrato(const std::string& percorso, const char* driver, const std::string& strato,
                  std::optional<int> epsg, const std::vector<ElementoDisegnato>& elementi,
                  bool aggiungi = false);

// A point of the origin's system, given in another: (x, y) in that system's
// GIS order (longitude first).
std::pair<double, double> InAltroSistema(double est, double nord, int epsg);
