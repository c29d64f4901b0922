// The profile redrawn after an edit, and the network's report written, on
// Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <string>

#include "network/progetto_rete.h"
#include "network_report/disegno_profilo.h"
#include "network_report/esporta_profilo.h"
#include "network_report/relazione_rete.h"
#include "rete_generata.h"

namespace {

// A trunk of n reaches of 50 m down a gentle slope, each with its own area
// and inhabitants: one path of n reaches.
Rete Collettore(int n) {
  Rete rete;
  for (int i = 0; i <= n; ++i) {
    rete.pozzetti.push_back({"P" + std::to_string(i), std::nullopt, std::nullopt,
                             100.0 - 0.004 * 50 * i + (i % 7) * 0.3, std::nullopt});
  }
  for (int i = 0; i < n; ++i) {
    Tratto t;
    t.nome = "T" + std::to_string(i);
    t.pozzettoMonte = "P" + std::to_string(i);
    t.pozzettoValle = "P" + std::to_string(i + 1);
    t.lunghezza = 50;
    t.area = 0.2;
    t.coeffAfflusso = 0.5;
    t.abitanti = 40;
    rete.tratti.push_back(t);
  }
  rete.parametri = {{"a", "50"},
                    {"n", "0.35"},
                    {"n_breve", "0.5"},
                    {"serie", "Calcestruzzo / gres (DN = diametro interno)"}};
  return rete;
}

// What the window does after an edit has been designed: the profile from
// the results, its sheet, and the painting of a screenful of it (1600 × 900
// pixels at 96 dpi, the path's middle) or of all of it.
void Ridisegna(benchmark::State& stato, bool tutto) {
  const Rete rete = Collettore(static_cast<int>(stato.range(0)));
  const RisultatiRete risultati = ProgettaRete(rete);
  const std::vector<std::size_t> percorso = PercorsoPrincipale(rete, risultati);
  QImage schermo(1600, 900, QImage::Format_ARGB32_Premultiplied);
  constexpr double kPixelPerMm = 96 / 25.4;
  const Intestazione intestazione{QStringLiteral("Collettore"), QStringLiteral("13/12/2026")};
  const QLocale locale(QLocale::Italian, QLocale::Italy);
  for (auto _ : stato) {
    const Profilo profilo = ComponiProfilo(rete, risultati, percorso);
    const Foglio foglio = ImpaginaProfilo(profilo, Scale{});
    schermo.fill(Qt::white);
    QPainter pittore(&schermo);
    const double inizio = foglio.larghezza / 2;
    pittore.scale(kPixelPerMm, kPixelPerMm);
    pittore.translate(-inizio, 0);
    const QRectF visibile(inizio, 0, 1600 / kPixelPerMm, 900 / kPixelPerMm);
    pittore.setClipRect(visibile);
    DisegnaFoglio(pittore, profilo, foglio, intestazione, locale, tutto ? QRectF() : visibile);
    pittore.end();
    benchmark::DoNotOptimize(schermo.bits());
  }
}

void BM_ProfiloSchermo(benchmark::State& stato) {
  Ridisegna(stato, false);
}
BENCHMARK(BM_ProfiloSchermo)->Arg(200)->Unit(benchmark::kMillisecond);

// Every item painted, the painter clipping what lies off the screen.
void BM_ProfiloTuttoIlFoglio(benchmark::State& stato) {
  Ridisegna(stato, true);
}
BENCHMARK(BM_ProfiloTuttoIlFoglio)->Arg(200)->Unit(benchmark::kMillisecond);

// The design of the 200-reach trunk, which the edit sets off before.
void BM_ProgettoCollettore(benchmark::State& stato) {
  const Rete rete = Collettore(static_cast<int>(stato.range(0)));
  for (auto _ : stato) {
    benchmark::DoNotOptimize(ProgettaRete(rete));
  }
}
BENCHMARK(BM_ProgettoCollettore)->Arg(200)->Unit(benchmark::kMillisecond);

// The report of a generated network, from its design to the written .docx.
void BM_RelazioneRete(benchmark::State& stato) {
  OpzioniReteGenerata opzioni;
  opzioni.tratti = static_cast<std::size_t>(stato.range(0));
  const Rete rete = GeneraRete(opzioni);
  const RisultatiRete risultati = ProgettaRete(rete);
  QTemporaryDir cartella;
  const std::string percorso = cartella.filePath(QStringLiteral("relazione.docx")).toStdString();
  const DatiRelazione dati{QStringLiteral("Rete generata"), QStringLiteral("13/12/2026"),
                           QLocale(QLocale::Italian, QLocale::Italy)};
  for (auto _ : stato) {
    if (!ScriviRelazioneRete(rete, risultati, dati, percorso).empty()) {
      stato.SkipWithError("report not written");
    }
  }
}
BENCHMARK(BM_RelazioneRete)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same report built in memory only, its picture included: the rest of
// the time above is the package's XML and its compression.
void BM_ComponiRelazione(benchmark::State& stato) {
  OpzioniReteGenerata opzioni;
  opzioni.tratti = static_cast<std::size_t>(stato.range(0));
  const Rete rete = GeneraRete(opzioni);
  const RisultatiRete risultati = ProgettaRete(rete);
  const DatiRelazione dati{QStringLiteral("Rete generata"), QStringLiteral("13/12/2026"),
                           QLocale(QLocale::Italian, QLocale::Italy)};
  for (auto _ : stato) {
    benchmark::DoNotOptimize(ComponiRelazioneRete(rete, risultati, dati));
  }
}
BENCHMARK(BM_ComponiRelazione)->Arg(1000)->Unit(benchmark::kMillisecond);

// The main path's sheet painted as the report's picture.
void BM_Immagine(benchmark::State& stato) {
  OpzioniReteGenerata opzioni;
  opzioni.tratti = static_cast<std::size_t>(stato.range(0));
  const Rete rete = GeneraRete(opzioni);
  const RisultatiRete risultati = ProgettaRete(rete);
  DisegnoProfilo d;
  d.profilo = ComponiProfilo(rete, risultati, PercorsoPrincipale(rete, risultati));
  for (auto _ : stato) {
    benchmark::DoNotOptimize(ImmagineProfilo(d, 3000, 200));
  }
}
BENCHMARK(BM_Immagine)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication applicazione(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
