#pragma once

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "network/importa_gis.h"

// A vector file as the import reads it. OGR reads a DXF drawing as one layer
// of entities, each with its CAD layer in the `Layer` field: there the CAD
// layers are the layers to pick from.

inline constexpr const char* kCampoStratoCad = "Layer";

struct FileVettoriale {
  std::string percorso;
  GDALDatasetUniquePtr file;
  bool dxf = false;
};

// The open file, or the read error that says why it does not open.
std::variant<FileVettoriale, ErroreImportazione> ApriFileVettoriale(const std::string& percorso);

// One layer to read: an OGR layer, or in a drawing the entities of one CAD
// layer.
struct SorgenteStrato {
  OGRLayer* strato = nullptr;
  std::optional<std::string> stratoCad;
  std::string nome;
  // The system the source records; null when it records none (a drawing, a
  // Shapefile without .prj, a GeoPackage's undefined system).
  const OGRSpatialReference* sistema = nullptr;

  // Calls `fai` on each of the layer's features, in the file's order.
  template <typename Fai>
  void PerOgniElemento(Fai&& fai) const {
    const int campoCad = stratoCad ? strato->GetLayerDefn()->GetFieldIndex(kCampoStratoCad) : -1;
    strato->ResetReading();
    for (const auto& elemento : *strato) {
      if (!stratoCad || (campoCad >= 0 && elemento->GetFieldAsString(campoCad) == *stratoCad)) {
        fai(*elemento);
      }
    }
  }
};

// What the file offers, with the layer each description stands for.
struct StratoDelFile {
  StratoVettoriale descrizione;
  SorgenteStrato sorgente;
};
std::vector<StratoDelFile> StratiDelFile(const FileVettoriale& file);

// The layer named, or else the only one of lines (of points); the usage
// error, listing those there are, when the name is not there or there are
// several to choose from.
std::variant<SorgenteStrato, ErroreImportazione> ScegliStrato(
    const FileVettoriale& file, const std::optional<std::string>& nome, bool linee);
