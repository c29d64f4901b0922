// The window's speed: one keystroke's whole path on a 100-step table, with
// and without the design check, and start-up to the first table shown. Runs on Qt's offscreen
// platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "calc/variabili_pubbliche.h"
#include "window/form_principale.h"
#include "window/grafico_portata.h"
#include "window/pannello_verifica.h"

namespace {

// The started window brought to the largest table: 100 mm in 1 mm steps.
void TabellaCento(FormPrincipale& form) {
  AzzeraStato();
  form.show();
  form.Text1->setText("100");
  QTest::keyClick(form.Text3, Qt::Key_Backspace);
  QTest::keyClick(form.Text3, Qt::Key_Backspace);  // 100 / 1: 100 steps
  QApplication::processEvents();
}

// One keystroke per iteration, each changing the slope (a 1 typed, then
// taken back), so that every number of the table changes.
void TastiPendenza(benchmark::State& state, FormPrincipale& form) {
  bool aggiungi = true;
  for (auto _ : state) {
    QTest::keyClick(form.Text2, aggiungi ? Qt::Key_1 : Qt::Key_Backspace);
    aggiungi = !aggiungi;
    QApplication::processEvents();
  }
}

// Box change → Ricalcola → cell store → model → view repainted. Each
// keystroke changes the slope, so every number of the table changes.
void BM_TastoTabella100(benchmark::State& state) {
  FormPrincipale form;
  TabellaCento(form);
  TastiPendenza(state, form);
  if (form.Celle().Rows() != 104) {
    state.SkipWithError("the table is not the 100-step one");
  }
}
BENCHMARK(BM_TastoTabella100)->Unit(benchmark::kMicrosecond);

// The same keystroke with a design discharge set and a PVC-U series chosen:
// the check, the smallest diameter, the proposed pipe, the panel and the
// chart's operating point come on top.
void BM_TastoTabella100ConVerifica(benchmark::State& state) {
  FormPrincipale form;
  TabellaCento(form);
  form.pannello->TextPortata->setText("3");
  form.pannello->ComboSerie->setCurrentIndex(3);
  QApplication::processEvents();
  TastiPendenza(state, form);
  if (!Stato().ProgettoCalcolato || form.Celle().Rows() != 104) {
    state.SkipWithError("no check on the 100-step table");
  }
}
BENCHMARK(BM_TastoTabella100ConVerifica)->Unit(benchmark::kMicrosecond);

// The chart alone, redrawn from a 100-step table.
void BM_GraficoCento(benchmark::State& state) {
  FormPrincipale form;
  TabellaCento(form);
  for (auto _ : state) {
    form.grafico->Mostra();
  }
}
BENCHMARK(BM_GraficoCento)->Unit(benchmark::kMicrosecond);

void BM_AvvioPrimaTabella(benchmark::State& state) {
  for (auto _ : state) {
    AzzeraStato();
    FormPrincipale form;
    form.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.Celle().Rows());
  }
}
BENCHMARK(BM_AvvioPrimaTabella)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication applicazione(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
