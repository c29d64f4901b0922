#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../tabella_massima.h"
#include "calc/variabili_pubbliche.h"
#include "report/documento_word.h"
#include "report/scrittura_dotx.h"
#include "report/videoscrittura.h"

namespace {

// Writes each finished document to one file and shows it to nobody: the
// report's own work, without the word processor's start.
class SoloScrittura : public Videoscrittura {
 public:
  explicit SoloScrittura(std::filesystem::path percorso) : percorso_(std::move(percorso)) {}
  std::string Mancante() override { return {}; }
  void Mostra(const memoria::Documento& documento) override {
    if (!percorso_.empty()) {
      ScriviDotx(documento, percorso_);
    }
  }

 private:
  std::filesystem::path percorso_;
};

void Report(benchmark::State& state, const std::filesystem::path& percorso) {
  CalcolaTabellaMassima();
  SoloScrittura videoscrittura(percorso);
  const Separatori separatori{",", "."};
  for (auto _ : state) {
    SessioneWord sessione(videoscrittura);
    DocumentoWord(sessione, separatori, [](const std::string&) {});
  }
}

void BM_Report100PassiInMemoria(benchmark::State& state) {
  Report(state, {});
}
BENCHMARK(BM_Report100PassiInMemoria);

void BM_Report100PassiConDotx(benchmark::State& state) {
  std::string cartella = (std::filesystem::temp_directory_path() / "zezu-bench-XXXXXX").string();
  if (mkdtemp(cartella.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  Report(state, std::filesystem::path(cartella) / "Documento1.dotx");
  std::filesystem::remove_all(cartella);
}
BENCHMARK(BM_Report100PassiConDotx);

}  // namespace

BENCHMARK_MAIN();
