// Writes what a designer brings from a GIS, for the import's benchmark
// (bench/importa_dtm.sh): a drawn network as a line layer and its terrain
// model as a GeoTIFF.
//   genera_disegno LINEE.gpkg DTM.tif [CELLE]
//
// The town is a square of CELLE × CELLE metres (4,000 by default) on a
// terrain model of 1 m cells. Its streets run north–south every 40 m; each
// street's sewer drains south to an outfall at the square's southern edge:
// 10,000 reaches on the default 4,000 m.
// A street is drawn as lines of five manhole spans (four bends each), as a
// designer draws a sewer along a street, with manholes about 40 m apart and
// a few metres off the street's axis. The ground falls southwards by 1 %,
// with hollows and humps of a few metres, so that some reaches cross a dip.

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPasso = 40;        // m between streets and between manholes
constexpr int kCampatePerLinea = 5;  // spans drawn as one line
constexpr int kEpsg = 32632;         // WGS 84 / UTM zone 32N, metres
constexpr double kOrigineX = 500000;
constexpr double kOrigineY = 5000000;

double Terreno(double x, double y) {
  return 100 + 0.01 * y + 2.5 * std::sin(x / 170) * std::cos(y / 130);
}

bool ScriviDtm(const char* percorso, int celle) {
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
  char** opzioni = CSLSetNameValue(nullptr, "TILED", "YES");
  std::unique_ptr<GDALDataset> dtm(driver->Create(percorso, celle, celle, 1, GDT_Float32, opzioni));
  CSLDestroy(opzioni);
  if (!dtm) {
    return false;
  }
  double trasformazione[6] = {kOrigineX, 1, 0, kOrigineY + celle, 0, -1};
  dtm->SetGeoTransform(trasformazione);
  OGRSpatialReference sistema;
  sistema.importFromEPSG(kEpsg);
  dtm->SetSpatialRef(&sistema);
  std::vector<float> riga(static_cast<std::size_t>(celle));
  GDALRasterBand* banda = dtm->GetRasterBand(1);
  for (int r = 0; r < celle; ++r) {
    const double y = celle - r - 0.5;
    for (int c = 0; c < celle; ++c) {
      riga[static_cast<std::size_t>(c)] = static_cast<float>(Terreno(c + 0.5, y));
    }
    if (banda->RasterIO(GF_Write, 0, r, celle, 1, riga.data(), celle, 1, GDT_Float32, 0, 0) !=
        CE_None) {
      return false;
    }
  }
  return true;
}

bool ScriviLinee(const char* percorso, int celle) {
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
  std::unique_ptr<GDALDataset> file(driver->Create(percorso, 0, 0, 0, GDT_Unknown, nullptr));
  if (!file) {
    return false;
  }
  OGRSpatialReference sistema;
  sistema.importFromEPSG(kEpsg);
  OGRLayer* strato = file->CreateLayer("fognatura", &sistema, wkbLineString, nullptr);
  OGRFieldDefn area("area", OFTReal);
  OGRFieldDefn phi("coeff_afflusso", OFTReal);
  OGRFieldDefn abitanti("abitanti", OFTReal);
  if (strato == nullptr || strato->CreateField(&area) != OGRERR_NONE ||
      strato->CreateField(&phi) != OGRERR_NONE || strato->CreateField(&abitanti) != OGRERR_NONE) {
    return false;
  }
  std::mt19937 caso(23);
  std::uniform_real_distribution<double> scarto(-3, 3);
  const int strade = static_cast<int>(celle / kPasso);
  // One manhole more than streets, so that 4,000 m make 100 × 100 reaches.
  const int pozzettiPerStrada = strade + 1;
  const double passoY = (celle - 10.0) / strade;
  file->StartTransaction();
  for (int s = 0; s < strade; ++s) {
    const double asse = (s + 0.5) * kPasso;
    // Each street's manholes from its head (north) down to its outfall.
    std::vector<OGRPoint> pozzetti;
    for (int p = pozzettiPerStrada - 1; p >= 0; --p) {
      const double y = p == 0 ? 0.5 : 0.5 + p * passoY + scarto(caso);
      pozzetti.emplace_back(kOrigineX + asse + scarto(caso), kOrigineY + y);
    }
    for (std::size_t inizio = 0; inizio + 1 < pozzetti.size(); inizio += kCampatePerLinea) {
      OGRLineString linea;
      const std::size_t fine = std::min(pozzetti.size() - 1, inizio + kCampatePerLinea);
      for (std::size_t p = inizio; p <= fine; ++p) {
        linea.addPoint(&pozzetti[p]);
      }
      OGRFeature elemento(strato->GetLayerDefn());
      const double campate = static_cast<double>(fine - inizio);
      elemento.SetField("area", 0.15 * campate);
      elemento.SetField("coeff_afflusso", 0.6);
      elemento.SetField("abitanti", 30 * campate);
      elemento.SetGeometry(&linea);
      if (strato->CreateFeature(&elemento) != OGRERR_NONE) {
        return false;
      }
    }
  }
  return file->CommitTransaction() == OGRERR_NONE;
}

}  // namespace

int main(int argc, char** argv) {
  const int celle = argc == 4 ? std::atoi(argv[3]) : 4000;
  if ((argc != 3 && argc != 4) || celle < 2 * kPasso) {
    std::fputs("Uso: genera_disegno LINEE.gpkg DTM.tif [CELLE]\n", stderr);
    return 2;
  }
  GDALAllRegister();
  if (!ScriviLinee(argv[1], celle) || !ScriviDtm(argv[2], celle)) {
    std::fputs("Scrittura non riuscita.\n", stderr);
    return 1;
  }
  return 0;
}
