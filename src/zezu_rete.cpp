// zezu-rete: designs the network of a project file and prints its results as
// CSV, for scripts and for checking a project without the window.

#include <cstdio>
#include <cstring>
#include <string>
#include <variant>

#include "network/csv_rete.h"
#include "network/geopackage.h"
#include "network/progetto_rete.h"

namespace {

// The exit codes a script tells apart.
constexpr int kLetto = 0;     // the file was read (its network may have errors)
constexpr int kNonLetto = 1;  // the file could not be read, or the output written
constexpr int kComandoErrato = 2;

constexpr const char* kUso = "Uso: zezu-rete PROGETTO.gpkg\n";

constexpr const char* kAiuto =
    "Uso: zezu-rete PROGETTO.gpkg\n"
    "\n"
    "Progetta la rete di fognatura del progetto (un GeoPackage) e ne stampa i\n"
    "risultati in CSV sull'uscita standard: una riga per tratto, separatore la\n"
    "virgola, numeri con il punto decimale.\n"
    "Gli errori della rete vanno sull'errore standard, uno per riga.\n"
    "\n"
    "Codici di uscita:\n"
    "  0  file letto (anche se la rete ha errori o segnalazioni)\n"
    "  1  file non leggibile\n"
    "  2  riga di comando errata\n"
    "\n"
    "Opzioni:\n"
    "  -h, --help  mostra questo aiuto\n";

bool Scrivi(const std::string& testo, std::FILE* uscita) {
  return std::fwrite(testo.data(), 1, testo.size(), uscita) == testo.size();
}

int Progetta(const std::string& percorso) {
  auto aperto = ApriGeoPackage(percorso);
  if (const auto* messaggio = std::get_if<std::string>(&aperto)) {
    std::fprintf(stderr, "%s\n", messaggio->c_str());
    return kNonLetto;
  }
  const Rete& rete = std::get<Rete>(aperto);
  const RisultatiRete risultati = ProgettaRete(rete);
  for (const ErroreRete& errore : risultati.errori) {
    std::fprintf(stderr, "%s\n", errore.messaggio.c_str());
  }
  if (!Scrivi(CsvRisultati(rete, risultati), stdout) || std::fflush(stdout) != 0) {
    std::fputs("Scrittura dei risultati non riuscita.\n", stderr);
    return kNonLetto;
  }
  return kLetto;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kAiuto, stdout);
    return kLetto;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fputs(kUso, stderr);
    std::fputs("Per l'aiuto: zezu-rete --help\n", stderr);
    return kComandoErrato;
  }
  return Progetta(argv[1]);
}
