#include <benchmark/benchmark.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "network/importa_gis.h"

namespace {

// A drawn network of about `tratti` reaches 40 m long, in rows flowing east
// into a collector flowing south, every other one drawn with a bend, as a
// GeoPackage in UTM 32N.
class Disegno {
 public:
  explicit Disegno(int tratti)
      : percorso_((std::filesystem::temp_directory_path() /
                   ("bench-importa-" + std::to_string(getpid()) + ".gpkg"))
                      .string()) {
    GDALAllRegister();
    GDALDatasetUniquePtr file(GetGDALDriverManager()->GetDriverByName("GPKG")->Create(
        percorso_.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    OGRSpatialReference sistema;
    sistema.importFromEPSG(32632);
    OGRLayer* strato = file->CreateLayer("fognatura", &sistema, wkbLineString, nullptr);
    OGRFieldDefn area("area", OFTReal);
    strato->CreateField(&area);
    file->StartTransaction();
    const int righe = 100;
    const int perRiga = tratti / righe - 1;
    const double passo = 40;
    const auto linea = [&](double x0, double y0, double x1, double y1, bool piega) {
      OGRFeature elemento(strato->GetLayerDefn());
      OGRLineString tratto;
      tratto.addPoint(500000 + x0, 5000000 + y0);
      if (piega) {
        tratto.addPoint(500000 + (x0 + x1) / 2, 5000000 + (y0 + y1) / 2 + 3);
      }
      tratto.addPoint(500000 + x1, 5000000 + y1);
      elemento.SetGeometry(&tratto);
      elemento.SetField(0, 0.1);
      if (strato->CreateFeature(&elemento) != OGRERR_NONE) {
        throw std::runtime_error("the drawn network is not written");
      }
    };
    for (int r = 0; r < righe; ++r) {
      for (int i = 0; i < perRiga; ++i) {
        linea(i * passo, r * passo, (i + 1) * passo, r * passo, i % 2 == 1);
      }
      if (r > 0) {
        linea(perRiga * passo, r * passo, perRiga * passo, (r - 1) * passo, false);
      }
    }
    file->CommitTransaction();
  }
  ~Disegno() { std::filesystem::remove(percorso_); }
  const std::string& Percorso() const { return percorso_; }

 private:
  std::string percorso_;
};

// Reading, snapping, splitting at the bends and checking every end against
// the lines near it.
void BM_ImportaDaGis(benchmark::State& state) {
  const Disegno disegno(static_cast<int>(state.range(0)));
  OpzioniImportazione opzioni;
  opzioni.fileLinee = disegno.Percorso();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ImportaDaGis(opzioni));
  }
}
BENCHMARK(BM_ImportaDaGis)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
