// Writes the input of the terrain model's benchmark (bench/zezu_rete_dtm.sh):
// a project of 10,000 reaches of 39.5 m without ground levels, and a
// 4,000 × 4,000-cell terrain model at 1 m under it, as a GeoTIFF.
//   genera_dtm PROGETTO.gpkg DTM.tif
// The network is a hundred parallel streets of a hundred reaches each, every
// street draining westwards to its own outfall: about 400,000 samples along
// the reaches.

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "network/geopackage.h"

namespace {

constexpr int kCelle = 4000;                    // a side, 1 m each
constexpr int kStrade = 100;                    // streets, one outfall each
constexpr int kTratti = 100;                    // reaches per street
constexpr double kPasso = 39.5;                 // m, a reach's length
constexpr double kMargine = 20;                 // m from the raster's edge
constexpr int kEpsg = 3003;                     // Monte Mario / Italy zone 1
constexpr double kX0 = 1500000, kY0 = 5000000;  // the raster's bottom-left corner

// Rolling ground falling westwards.
double Terreno(double x, double y) {
  return 50 + 0.005 * x + 2 * std::sin(x / 97) * std::cos(y / 131);
}

Rete Strade() {
  Rete rete;
  rete.epsg = kEpsg;
  for (int s = 0; s < kStrade; ++s) {
    const double y = kY0 + kMargine + s * (kCelle - 2 * kMargine) / (kStrade - 1);
    for (int p = 0; p <= kTratti; ++p) {
      Pozzetto pozzetto;
      pozzetto.nome = "P" + std::to_string(s) + "." + std::to_string(p);
      pozzetto.x = kX0 + kMargine + p * kPasso;
      pozzetto.y = y;
      rete.pozzetti.push_back(pozzetto);
      if (p > 0) {
        Tratto tratto;
        tratto.nome = "T" + std::to_string(s) + "." + std::to_string(p);
        tratto.pozzettoMonte = pozzetto.nome;
        tratto.pozzettoValle = "P" + std::to_string(s) + "." + std::to_string(p - 1);
        tratto.area = 0.08;
        tratto.coeffAfflusso = 0.5;
        tratto.abitanti = 30;
        rete.tratti.push_back(tratto);
      }
    }
  }
  rete.parametri = {{"a", "55"}, {"n", "0.3"}, {"n_breve", "0.5"}, {"pendenza_max_permille", "50"}};
  return rete;
}

bool ScriviDtm(const char* percorso) {
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
  const char* opzioni[] = {"TILED=YES", nullptr};
  GDALDatasetUniquePtr dtm(
      driver->Create(percorso, kCelle, kCelle, 1, GDT_Float32, const_cast<char**>(opzioni)));
  if (!dtm) {
    return false;
  }
  double geo[6] = {kX0, 1, 0, kY0 + kCelle, 0, -1};
  dtm->SetGeoTransform(geo);
  OGRSpatialReference sistema;
  sistema.importFromEPSG(kEpsg);
  dtm->SetSpatialRef(&sistema);
  std::vector<float> riga(kCelle);
  for (int j = 0; j < kCelle; ++j) {
    for (int i = 0; i < kCelle; ++i) {
      riga[static_cast<std::size_t>(i)] = static_cast<float>(Terreno(i + 0.5, kCelle - j - 0.5));
    }
    if (dtm->GetRasterBand(1)->RasterIO(GF_Write, 0, j, kCelle, 1, riga.data(), kCelle, 1,
                                        GDT_Float32, 0, 0) != CE_None) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("Uso: genera_dtm PROGETTO.gpkg DTM.tif\n", stderr);
    return 2;
  }
  GDALAllRegister();
  const std::string errore = SalvaGeoPackage(Strade(), {}, argv[1]);
  if (!errore.empty()) {
    std::fprintf(stderr, "%s\n", errore.c_str());
    return 1;
  }
  if (!ScriviDtm(argv[2])) {
    std::fputs("Il modello del terreno non è stato scritto.\n", stderr);
    return 1;
  }
  return 0;
}
