/*
 * Writes test drawings to vector files through GDAL/OGR. Linea and Punto turn offsets from the
 * origin into WKT, with Punto first reprojecting from UTM zone 32 to the requested EPSG. CreaCampi
 * and ScriviStrato then create or extend a layer and fill each feature's fields by name.
 * ReteDisegnata and Rilievo return the network's lines and the survey points, with small gaps
 * between ends.
 */
#include "disegno_di_prova.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <cstdio>

std::string Linea(const std::vector<std::pair<double, double>>& vertici) {
  std::string wkt = "LINESTRING (";
  for (std::size_t i = 0; i < vertici.size(); ++i) {
    char punto[80];
    // %.17g prints each double with enough digits to read back exactly. Vertices are offsets added
    // to kEstOrigine and kNordOrigine.
    std::snprintf(punto, sizeof punto, "%s%.17g %.17g", i > 0 ? "," : "",
                  kEstOrigine + vertici[i].first, kNordOrigine + vertici[i].second);
    wkt += punto;
  }
  return wkt + ")";
}

namespace {

OGRSpatialReference Sistema(int epsg) {
  OGRSpatialReference sistema;
  sistema.importFromEPSG(epsg);
  // Keeps x as easting or longitude and y as northing or latitude, whatever axis order the EPSG
  // definition gives.
  sistema.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return sistema;
}

// Each field's index, found by the name given: a Shapefile cuts the names
// it writes.
std::map<std::string, int> CreaCampi(OGRLayer& strato,
                                     const std::vector<ElementoDisegnato>& elementi) {
  std::map<std::string, int> indici;
  for (const ElementoDisegnato& elemento : elementi) {
    for (const auto& [nome, valore] : elemento.campi) {
      if (indici.contains(nome)) {
        continue;
      }
      // The index is stored under the name given, because a driver such as Shapefile may shorten
      // the names it writes, so looking the field up again later could fail.
      indici[nome] = strato.GetLayerDefn()->GetFieldIndex(nome.c_str());
      if (indici[nome] >= 0) {
        continue;
      }
      OGRFieldDefn campo(nome.c_str(),
                         std::holds_alternative<double>(valore) ? OFTReal : OFTString);
      // A drawing has its own fields only: the others are not created.
      CPLPushErrorHandler(CPLQuietErrorHandler);
      if (strato.CreateField(&campo) == OGRERR_NONE) {
        // A new field is appended, so its index is the last one. If creation fails, the index
        // stays -1 and ScriviStrato skips that value.
        indici[nome] = strato.GetLayerDefn()->GetFieldCount() - 1;
      }
      CPLPopErrorHandler();
    }
  }
  return indici;
}

}  // namespace

void ScriviStrato(const std::string& percorso, const char* driver, const std::string& strato,
                  std::optional<int> epsg, const std::vector<ElementoDisegnato>& elementi,
                  bool aggiungi) {
  GDALAllRegister();
  GDALDatasetUniquePtr file;
  if (aggiungi) {
    // aggiungi opens an existing file for update to add another layer. Otherwise the driver
    // creates a new file.
    file.reset(GDALDataset::Open(percorso.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE));
  } else {
    file.reset(GetGDALDriverManager()->GetDriverByName(driver)->Create(percorso.c_str(), 0, 0, 0,
                                                                       GDT_Unknown, nullptr));
  }
  ASSERT_TRUE(file) << percorso;
  // 4326 only fills the object. The layer gets no reference system when epsg is empty.
  OGRSpatialReference sistema = Sistema(epsg.value_or(4326));
  OGRLayer* creato =
      file->CreateLayer(strato.c_str(), epsg ? &sistema : nullptr, wkbUnknown, nullptr);
  ASSERT_NE(creato, nullptr) << percorso;
  const std::map<std::string, int> indici = CreaCampi(*creato, elementi);
  const bool dxf = EQUAL(driver, "DXF");
  for (const ElementoDisegnato& elemento : elementi) {
    OGRFeature nuovo(creato->GetLayerDefn());
    if (!elemento.wkt.empty()) {
      OGRGeometry* geometria = nullptr;
      ASSERT_EQ(OGRGeometryFactory::createFromWkt(elemento.wkt.c_str(), nullptr, &geometria),
                OGRERR_NONE)
          << elemento.wkt;
      nuovo.SetGeometryDirectly(geometria);
    }
    for (const auto& [nome, valore] : elemento.campi) {
      const int indice = indici.at(nome);
      if (indice < 0) {
        continue;
      }
      if (const auto* numero = std::get_if<double>(&valore)) {
        nuovo.SetField(indice, *numero);
      } else {
        nuovo.SetField(indice, std::get<std::string>(valore).c_str());
      }
    }
    // DXF keeps a feature's layer in its Layer field, so each feature is given the layer's name
    // unless it sets one itself.
    if (dxf && !elemento.campi.contains("Layer")) {
      nuovo.SetField("Layer", strato.c_str());
    }
    ASSERT_EQ(creato->CreateFeature(&nuovo), OGRERR_NONE) << elemento.wkt;
  }
}

std::pair<double, double> InAltroSistema(double est, double nord, int epsg) {
  const OGRSpatialReference utm = Sistema(32632);
  const OGRSpatialReference altro = Sistema(epsg);
  std::unique_ptr<OGRCoordinateTransformation> trasformazione(
      OGRCreateCoordinateTransformation(&utm, &altro));
  double x = est;
  double y = nord;
  // A failed transformation fails the calling test but still returns the coordinates unchanged.
  EXPECT_TRUE(trasformazione && trasformazione->Transform(1, &x, &y));
  return {x, y};
}

// C2 ends 0.05 m east and 0.03 m north of C1's end, and C4 ends 0.2 m east of C2's start. C5 ends
// on the middle of C3, and C1 alone carries numeric attributes. Area is given as text, once with a
// comma.
std::vector<ElementoDisegnato> ReteDisegnata() {
  return {
      {Linea({{0, 0}, {0, 40}, {30, 40}}),
       {{"nome", "C1"},
        {"area", "0,7"},
        {"abitanti", 35.0},
        {"coeff_afflusso", 0.6},
        {"pendenza", 5.0},
        {"diametro", 300.0}}},
      {Linea({{60, 40}, {30.05, 40.03}}), {{"nome", "C2"}, {"area", "0.3"}}},
      {Linea({{30, 40}, {30, 100}}), {{"nome", "C3"}}},
      {Linea({{90, 40}, {60.2, 40}}), {{"nome", "C4"}}},
      {Linea({{10, 70}, {30, 70}}), {{"nome", "C5"}}},
  };
}

std::string Punto(double est, double nord, int epsg) {
  const auto [x, y] = InAltroSistema(kEstOrigine + est, kNordOrigine + nord, epsg);
  char wkt[100];
  std::snprintf(wkt, sizeof wkt, "POINT (%.17g %.17g)", x, y);
  return wkt;
}

// PZ-B is 0.03 m and PZ-B2 0.08 m from C1's end at (30, 40). PZ-X lies far from every line, and
// ground levels are text, one with a decimal comma.
std::vector<ElementoDisegnato> Rilievo(int epsg) {
  return {
      {Punto(0, 0, epsg), {{"nome", "PZ-A"}, {"quota_terreno", "101,5"}}},
      {Punto(30, 40.08, epsg), {{"nome", "PZ-B2"}, {"quota_terreno", "99.9"}}},
      {Punto(30.03, 40, epsg), {{"nome", "PZ-B"}, {"quota_terreno", "99.8"}}},
      {Punto(30, 100, epsg), {{"nome", "P2"}, {"quota_terreno", "98"}, {"quota_recapito", 95.0}}},
      {Punto(200, 200, epsg), {{"nome", "PZ-X"}}},
  };
}
