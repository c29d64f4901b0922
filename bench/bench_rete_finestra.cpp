// The network window's speed: one cell edit in a 1,000-reach network, from
// the committed text through the undo command, the whole network's design,
// the marks and the status bar, to the visible tables repainted. Runs on
// Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/modello_foglio.h"
#include "network_window/tabella_rete.h"
#include "rete_generata.h"

namespace {

constexpr int kColonnaArea = 4;

void BM_ModificaCella1000(benchmark::State& state) {
  FinestraRete finestra;
  finestra.setAttribute(Qt::WA_DeleteOnClose, false);
  Rete rete = GeneraRete({});
  rete.parametri["a"] = "60";
  rete.parametri["n"] = "0.5";
  finestra.Documento().Sostituisci(FoglioDi(rete, '.'));
  finestra.show();
  QApplication::processEvents();
  ModelloFoglio* tratti = finestra.Documento().Modello(TabellaFoglio::Tratti);
  // A reach near the top of a tree: its change runs down to the outfall.
  const QModelIndex cella = tratti->index(500, kColonnaArea);
  bool alterna = false;
  for (auto _ : state) {
    tratti->setData(cella, alterna ? "0.1" : "0.12", Qt::EditRole);
    alterna = !alterna;
    QApplication::processEvents();  // the visible tables repainted
  }
  int calcolati = 0;
  for (const RisultatoTratto& r : finestra.Documento().Calcolo().risultati.tratti) {
    calcolati += !r.nonCalcolato;
  }
  state.counters["calcolati"] = calcolati;
  if (finestra.Documento().Calcolo().risultati.tratti.size() != 1000 ||
      finestra.Documento().Pila()->count() == 0) {
    state.SkipWithError("not the 1000-reach network edited");
  }
  finestra.Documento().Pila()->setClean();
}
BENCHMARK(BM_ModificaCella1000)->Unit(benchmark::kMillisecond);

// The parts: the design of the tables' texts alone.
void BM_CalcolaFoglio1000(benchmark::State& state) {
  Rete rete = GeneraRete({});
  rete.parametri["a"] = "60";
  rete.parametri["n"] = "0.5";
  const FoglioRete foglio = FoglioDi(rete, '.');
  int calcolati = 0;
  for (auto _ : state) {
    const CalcoloFoglio calcolo = CalcolaFoglio(foglio);
    calcolati = 0;
    for (const RisultatoTratto& r : calcolo.risultati.tratti) {
      calcolati += !r.nonCalcolato;
    }
  }
  state.counters["calcolati"] = calcolati;
}
BENCHMARK(BM_CalcolaFoglio1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication applicazione(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
