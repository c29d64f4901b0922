#include <benchmark/benchmark.h>

#include <string>

#include "calc/maschere.h"
#include "calc/tabella.h"
#include "calc/valore_numerico.h"
#include "calc/variabili_pubbliche.h"
#include "hydraulics/dimensionamento.h"
#include "hydraulics/formule.h"
#include "hydraulics/serie_tubazioni.h"
#include "hydraulics/verifica.h"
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

// The design check a keystroke pays for, one law per run: maximum
// discharge, normal and critical depth. A 500 mm pipe at 3 ‰ carrying 150 l/s.
void BM_Verifica(benchmark::State& state) {
  const Formula formula = static_cast<Formula>(state.range(0));
  DatiVerifica dati;
  dati.formula = formula;
  dati.coefficiente = Legge(formula).preimpostazioni[1].valore;
  dati.diametro = 500;
  dati.pendenza = 0.003;
  dati.portataProgetto = 150;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Verifica(dati));
  }
  state.SetLabel(Legge(formula).nome);
}
BENCHMARK(BM_Verifica)->DenseRange(0, 4);

// The minimum diameter and the pick from the PVC-U SN8 series, one law per
// run, with the filling limit at 70 % and at 100 % (above the ratio of the
// maximum discharge, which costs a search for the maximum at every step).
void BM_DiametroMinimoESerie(benchmark::State& state) {
  const Formula formula = static_cast<Formula>(state.range(0));
  const DatiDimensionamento dati{formula, Legge(formula).preimpostazioni[1].valore, 0.003, 150,
                                 static_cast<double>(state.range(1))};
  const Serie& serie = SerieTubazioni()[2];
  for (auto _ : state) {
    const std::optional<RisultatoDimensionamento> r = DiametroMinimo(dati);
    benchmark::DoNotOptimize(r ? PrimoTuboAdatto(serie, r->diametroMinimo) : nullptr);
  }
  state.SetLabel(Legge(formula).nome);
}
BENCHMARK(BM_DiametroMinimoESerie)->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {70, 100}});

}  // namespace

BENCHMARK_MAIN();
