#include <benchmark/benchmark.h>

#include <string>

#include "calc/maschere.h"
#include "calc/tabella.h"
#include "calc/valore_numerico.h"
#include "calc/variabili_pubbliche.h"
#include "tabella_massima.h"

namespace {

void BM_CalcolaTabella100(benchmark::State& state) {
  CalcolaTabellaMassima();
  for (auto _ : state) {
    CalcolaTabella([] {});
    benchmark::DoNotOptimize(Stato().Portata(102));
  }
}
BENCHMARK(BM_CalcolaTabella100);

// Every number cell of a 100-step table: 102 rows × 6 columns.
void BM_FormattaTabella612Celle(benchmark::State& state) {
  CalcolaTabellaMassima();
  const Separatori separatori{",", "."};
  const char* maschere[] = {"###0.0", "##0.###0", "##0.###0", "##0.###0", "###0.#0", "#####0.#0"};
  const VariabiliPubbliche& v = Stato();
  const ArrayRisultati* colonne[] = {&v.Altezza,         &v.Area,     &v.ContornoBagnato,
                                     &v.RaggioIdraulico, &v.Velocita, &v.Portata};
  for (auto _ : state) {
    for (int i = 1; i <= 102; ++i) {
      for (int c = 0; c < 6; ++c) {
        benchmark::DoNotOptimize(FormattaMaschera((*colonne[c])(i), maschere[c], separatori));
      }
    }
  }
}
BENCHMARK(BM_FormattaTabella612Celle);

void BM_ValoreNumericoUnMegabyte(benchmark::State& state) {
  const std::string testo(1 << 20, '7');
  for (auto _ : state) {
    benchmark::DoNotOptimize(ValoreNumerico(testo));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_ValoreNumericoUnMegabyte);

}  // namespace

BENCHMARK_MAIN();
