#pragma once

#include <functional>
#include <string>
#include <vector>

// Files a GIS or CAD would hand over, written by the tests with GDAL.

// A terrain model in GeoTIFF: `colonne` × `righe` square cells of `cella`
// metres from the top-left corner (x0, yAlto), each cell holding the level
// of its centre, in EPSG:32632.
struct GrigliaDtm {
  double x0 = 0;
  double yAlto = 0;
  double cella = 1;
  int colonne = 0;
  int righe = 0;
};
void ScriviDtm(const std::string& percorso, const GrigliaDtm& griglia,
               const std::function<double(double x, double y)>& quota);

// A feature to write: its vertices (one for a point) and its fields, texts
// or numbers as they are to be stored.
struct ElementoGis {
  std::vector<std::pair<double, double>> vertici;
  std::vector<std::pair<std::string, std::string>> testi;
  std::vector<std::pair<std::string, double>> numeri;
};

// A layer of lines or points in a GeoPackage, in the EPSG system given,
// added to the file when it exists.
void ScriviStrato(const std::string& percorso, const std::string& strato, bool linee, int epsg,
                  const std::vector<ElementoGis>& elementi);

// A DXF drawing of lines, each on the CAD layer given by its "Layer" text.
void ScriviDxf(const std::string& percorso, const std::vector<ElementoGis>& linee);
