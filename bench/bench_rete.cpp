#include <benchmark/benchmark.h>

#include "hydraulics/formule.h"
#include "network/parametri.h"
#include "network/progetto_rete.h"
#include "rete_generata.h"

namespace {

// The whole design of a generated network, by one method under one law:
// the checks, the flows, the pipe of every reach and the levels.
void BM_ProgettaRete(benchmark::State& state) {
  Rete rete = GeneraRete({.tratti = static_cast<std::size_t>(state.range(0))});
  const Formula formula = static_cast<Formula>(state.range(2));
  rete.parametri["metodo"] = NomeMetodo(static_cast<Metodo>(state.range(1)));
  rete.parametri["formula"] = Legge(formula).nome;
  rete.parametri["coefficiente"] = Legge(formula).preimpostazioni[1].testo;
  rete.parametri["coefficiente"].resize(rete.parametri["coefficiente"].find(':'));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ProgettaRete(rete));
  }
  state.SetLabel(std::string(NomeMetodo(static_cast<Metodo>(state.range(1)))) + ", " +
                 Legge(formula).nome);
}
BENCHMARK(BM_ProgettaRete)
    ->ArgsProduct({{1000, 10000}, {0, 1}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
