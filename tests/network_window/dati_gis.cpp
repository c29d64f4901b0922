/*
 * Writes test input files through GDAL: a single-band Float64 GeoTIFF terrain model, point or line
 * layers in a GeoPackage, and a DXF of lines. Each dataset is held in a unique_ptr with Chiudi, so
 * GDALClose runs on every exit, including the early return of a failed ASSERT. Every feature goes
 * through Scrivi, which fills its fields and geometry from an ElementoGis and asserts that the
 * layer accepted it.
 */
#include "dati_gis.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_feature.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <memory>

namespace {

// GDALClose flushes and closes the dataset, so the file is complete on disk when a test reads it.
struct Chiudi {
  void operator()(GDALDataset* file) const { GDALClose(file); }
};
using File = std::unique_ptr<GDALDataset, Chiudi>;

struct Distruggi {
  void operator()(OGRFeature* elemento) const { OGRFeature::DestroyFeature(elemento); }
};

GDALDriver* Driver(const char* nome) {
  GDALAllRegister();
  return GetGDALDriverManager()->GetDriverByName(nome);
}

// Fields are set by name, texts as strings and numbers as doubles; a line takes every vertex in
// order, a point only the first.
void Scrivi(OGRLayer& strato, const ElementoGis& elemento, bool linee) {
  std::unique_ptr<OGRFeature, Distruggi> nuovo(OGRFeature::CreateFeature(strato.GetLayerDefn()));
  for (const auto& [campo, testo] : elemento.testi) {
    nuovo->SetField(campo.c_str(), testo.c_str());
  }
  for (const auto& [campo, numero] : elemento.numeri) {
    nuovo->SetField(campo.c_str(), numero);
  }
  if (linee) {
    OGRLineString linea;
    for (const auto& [x, y] : elemento.vertici) {
      linea.addPoint(x, y);
    }
    // SetGeometry copies the geometry into the feature, so the local line can go out of scope.
    nuovo->SetGeometry(&linea);
  } else {
    OGRPoint punto(elemento.vertici.front().first, elemento.vertici.front().second);
    nuovo->SetGeometry(&punto);
  }
  // A failed ASSERT here ends only Scrivi, not the caller's loop.
  ASSERT_EQ(strato.CreateFeature(nuovo.get()), OGRERR_NONE);
}

}  // namespace

void ScriviDtm(const std::string& percorso, const GrigliaDtm& griglia,
               const std::function<double(double x, double y)>& quota) {
  File file(Driver("GTiff")->Create(percorso.c_str(), griglia.colonne, griglia.righe, 1,
                                    GDT_Float64, nullptr));
  ASSERT_TRUE(file);
  // North-up transform: origin at (x0, yAlto), cells cella wide and rows going down by cella; with
  // kGriglia (-10, 10, 1, 120, 80) the raster covers x from -10 to 110 and y from 10 down to -70.
  double trasformazione[6] = {griglia.x0, griglia.cella, 0, griglia.yAlto, 0, -griglia.cella};
  file->SetGeoTransform(trasformazione);
  OGRSpatialReference sistema;
  sistema.importFromEPSG(32632);
  file->SetSpatialRef(&sistema);
  std::vector<double> celle;
  for (int r = 0; r < griglia.righe; ++r) {
    for (int c = 0; c < griglia.colonne; ++c) {
      // Each cell holds the level at its centre: row 0, column 0 of kGriglia is sampled at (-9.5,
      // 9.5).
      celle.push_back(
          quota(griglia.x0 + (c + 0.5) * griglia.cella, griglia.yAlto - (r + 0.5) * griglia.cella));
    }
  }
  // The buffer is row-major with one double per cell; spacings of 0 mean packed, which is how
  // celle was filled.
  ASSERT_EQ(
      file->GetRasterBand(1)->RasterIO(GF_Write, 0, 0, griglia.colonne, griglia.righe, celle.data(),
                                       griglia.colonne, griglia.righe, GDT_Float64, 0, 0),
      CE_None);
}

void ScriviStrato(const std::string& percorso, const std::string& nome, bool linee, int epsg,
                  const std::vector<ElementoGis>& elementi) {
  // An existing file is opened for update, otherwise a new GeoPackage is created, so several
  // layers can go into one file.
  File file(std::filesystem::exists(percorso)
                ? GDALDataset::Open(percorso.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE)
                : Driver("GPKG")->Create(percorso.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  ASSERT_TRUE(file);
  OGRSpatialReference sistema;
  sistema.importFromEPSG(epsg);
  OGRLayer* strato =
      file->CreateLayer(nome.c_str(), &sistema, linee ? wkbLineString : wkbPoint, nullptr);
  ASSERT_NE(strato, nullptr);
  // The fields as the first feature names them.
  if (!elementi.empty()) {
    for (const auto& [campo, testo] : elementi.front().testi) {
      OGRFieldDefn definizione(campo.c_str(), OFTString);
      strato->CreateField(&definizione);
    }
    for (const auto& [campo, numero] : elementi.front().numeri) {
      OGRFieldDefn definizione(campo.c_str(), OFTReal);
      strato->CreateField(&definizione);
    }
  }
  for (const ElementoGis& elemento : elementi) {
    Scrivi(*strato, elemento, linee);
  }
}

void ScriviDxf(const std::string& percorso, const std::vector<ElementoGis>& linee) {
  File file(Driver("DXF")->Create(percorso.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  ASSERT_TRUE(file);
  // No fields are created here: the DXF layer has its own schema, and Scrivi sets its "Layer"
  // field by name.
  OGRLayer* strato = file->CreateLayer("entities", nullptr, wkbUnknown, nullptr);
  ASSERT_NE(strato, nullptr);
  for (const ElementoGis& linea : linee) {
    Scrivi(*strato, linea, true);
  }
}
