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

// The network the tests draw, in EPSG:32632 about the origin: a bend (C1);
// a junction at C1's end, which C2's end meets 0.058 m away; C4's end 0.2 m
// from C2's start, which it does not meet; C5 ending in the middle of C3,
// where C3 has no vertex. Its fields: nome, area (a text, "0,7" with the
// comma), abitanti, coeff_afflusso, pendenza, diametro.
std::vector<ElementoDisegnato> ReteDisegnata();
inline const char* const kNomiLinee[] = {"C1", "C2", "C3", "C4", "C5"};

// A point's WKT in the system `epsg`, from metres about the origin.
std::string Punto(double est, double nord, int epsg);

// Its manholes surveyed, by default in WGS84 degrees: two points near C1's end (the
// nearer, second, wins), one named "P2" as the second automatic name would be, one
// far from every manhole. Fields nome, quota_terreno (a text), quota_recapito.
std::vector<ElementoDisegnato> Rilievo(int epsg = 4326);
