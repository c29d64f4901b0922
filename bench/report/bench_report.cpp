#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../tabella_massima.h"
#include "report/relazione.h"
#include "report/scrittura_dotx.h"

namespace {

const Separatori kItaliano{",", "."};

// The report of a 100-step table as a value, without the word processor.
void BM_Report100PassiInMemoria(benchmark::State& state) {
  CalcolaTabellaMassima();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComponiRelazione(kItaliano));
  }
}
BENCHMARK(BM_Report100PassiInMemoria);

// The same, written as a .dotx package.
void BM_Report100PassiConDotx(benchmark::State& state) {
  std::string cartella = (std::filesystem::temp_directory_path() / "zezu-bench-XXXXXX").string();
  if (mkdtemp(cartella.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path percorso = std::filesystem::path(cartella) / "Documento1.dotx";
  CalcolaTabellaMassima();
  for (auto _ : state) {
    if (!ScriviDotx(ComponiRelazione(kItaliano), percorso).empty()) {
      state.SkipWithError("the document cannot be written");
      break;
    }
  }
  std::filesystem::remove_all(cartella);
}
BENCHMARK(BM_Report100PassiConDotx);

}  // namespace

BENCHMARK_MAIN();
