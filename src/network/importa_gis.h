#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "network/rete.h"

// A network drawn in a GIS or in CAD brought into a new project in one step:
// the lines are the reaches, drawn in the direction of flow; their ends and
// bends are the manholes; surveyed points, when given, name the manholes and
// give their levels. Read with GDAL/OGR from any vector file it opens.

// The keys a source field can be mapped onto, for the line layer and for
// the point layer. A key not in the map takes the field named as the part
// after the dot, in any case, when the layer has one; a key mapped onto an
// empty name takes no field.
inline constexpr const char* kChiaviCampiTratti[] = {
    "tratti.nome",     "tratti.area",     "tratti.coeff_afflusso",
    "tratti.abitanti", "tratti.pendenza", "tratti.diametro",
};
inline constexpr const char* kChiaviCampiPozzetti[] = {
    "pozzetti.nome",
    "pozzetti.quota_terreno",
    "pozzetti.quota_recapito",
};
using CampiImportazione = std::map<std::string, std::string>;  // key → field

inline constexpr double kTolleranzaImportazione = 0.10;  // m

struct OpzioniImportazione {
  std::string fileLinee;
  // The line layer; for a DXF drawing, a CAD layer. Required when the file
  // holds more than one line layer.
  std::optional<std::string> strato;
  std::optional<std::string> filePozzetti;  // surveyed manholes, optional
  std::optional<std::string> stratoPozzetti;
  // The system of a source that records none (a DXF, a Shapefile without
  // .prj, a GeoPackage's undefined system): its coordinates are taken as
  // they are, in this system. A source that records one keeps its own.
  std::optional<int> epsg;
  double tolleranza = kTolleranzaImportazione;  // m, > 0: within it, points are one manhole
  CampiImportazione campi;
};

// A new project with the default parameters, in the line layer's system,
// and one Italian line for each thing left out or not read, in the order
// met, each naming its feature: "Elemento 5 di «fognatura»: il tratto T5
// termina a metà del tratto T3 (elemento 3); importati senza collegarli."
struct Importazione {
  Rete rete;
  std::vector<std::string> messaggi;
};

// Why nothing was imported. An input that cannot be read, or lines in
// degrees, is a read error; a request the files cannot answer (several line
// layers and no layer named, a layer or field that is not there, an unknown
// key, a source without a system and none given, an unknown system) is a
// usage error, whose message names what there is to choose from.
struct ErroreImportazione {
  enum class Tipo { Lettura, Uso };
  Tipo tipo = Tipo::Lettura;
  std::string messaggio;
};

std::variant<Importazione, ErroreImportazione> ImportaDaGis(const OpzioniImportazione& opzioni);

// What the import dialog offers to pick from in a vector file: its layers
// (for a DXF drawing, its CAD layers), what they hold and their fields.
struct StratoVettoriale {
  std::string nome;
  bool linee = false;        // holds lines: a candidate for the reaches
  bool punti = false;        // holds points: a candidate for the manholes
  bool sistemaNoto = false;  // records its coordinate system
  std::vector<std::string> campi;
};

// The file's layers, or the Italian message of why it cannot be read.
std::variant<std::vector<StratoVettoriale>, std::string> StratiVettoriali(
    const std::string& percorso);
