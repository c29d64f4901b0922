#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "network/csv_rete.h"
#include "network/geopackage.h"
#include "network/progetto_rete.h"
#include "rete_generata.h"

namespace {

// A generated network saved with its design, in a file of its own.
struct Progetto {
  explicit Progetto(std::size_t tratti)
      : rete(GeneraRete({.tratti = tratti})),
        risultati(ProgettaRete(rete)),
        percorso(
            (std::filesystem::temp_directory_path() /
             ("bench-rete-" + std::to_string(getpid()) + "-" + std::to_string(tratti) + ".gpkg"))
                .string()) {
    rete.epsg = 3003;
    SalvaGeoPackage(rete, risultati, percorso);
  }
  ~Progetto() { std::filesystem::remove(percorso); }
  Rete rete;
  RisultatiRete risultati;
  std::string percorso;
};

void BM_ApriGeoPackage(benchmark::State& state) {
  const Progetto progetto(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ApriGeoPackage(progetto.percorso));
  }
}
BENCHMARK(BM_ApriGeoPackage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Over the previous file: its foreign fields and layers are looked for, the
// temporary file written, read back and renamed.
void BM_SalvaGeoPackage(benchmark::State& state) {
  const Progetto progetto(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(SalvaGeoPackage(progetto.rete, progetto.risultati, progetto.percorso));
  }
}
BENCHMARK(BM_SalvaGeoPackage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CsvRisultati(benchmark::State& state) {
  const Rete rete = GeneraRete({.tratti = static_cast<std::size_t>(state.range(0))});
  const RisultatiRete risultati = ProgettaRete(rete);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CsvRisultati(rete, risultati));
  }
}
BENCHMARK(BM_CsvRisultati)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
