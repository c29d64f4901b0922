// zezu-rete: designs the network of a project file and prints its results as
// CSV, for scripts and for checking a project without the window; on request
// it also writes the profile of a path and the network's report.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "network/csv_rete.h"
#include "network/geopackage.h"
#include "network/progetto_rete.h"
#include "network_report/uscite_rete.h"

namespace {

// The exit codes a script tells apart.
constexpr int kLetto = 0;     // the file was read (its network may have errors)
constexpr int kNonLetto = 1;  // the file could not be read, or the output written
constexpr int kComandoErrato = 2;

constexpr const char* kUso =
    "Uso: zezu-rete PROGETTO.gpkg [--profilo FILE.pdf|FILE.svg|FILE.dxf [--da TRATTO]]\n"
    "                 [--relazione FILE.docx]\n";

constexpr const char* kAiuto =
    "Uso: zezu-rete PROGETTO.gpkg [--profilo FILE.pdf|FILE.svg|FILE.dxf [--da TRATTO]]\n"
    "                 [--relazione FILE.docx]\n"
    "\n"
    "Progetta la rete di fognatura del progetto (un GeoPackage) e ne stampa i\n"
    "risultati in CSV sull'uscita standard: una riga per tratto, separatore la\n"
    "virgola, numeri con il punto decimale.\n"
    "Gli errori della rete vanno sull'errore standard, uno per riga.\n"
    "\n"
    "Codici di uscita:\n"
    "  0  file letto (anche se la rete ha errori o segnalazioni)\n"
    "  1  file non leggibile, o un file richiesto non scritto\n"
    "  2  riga di comando errata\n"
    "\n"
    "Opzioni:\n"
    "  --profilo FILE  scrive il profilo longitudinale in PDF, SVG o DXF, in scala\n"
    "                  1:1000 orizzontale e 1:100 verticale: del percorso più lungo\n"
    "                  da una testata al recapito, o di quello che parte da --da\n"
    "  --da TRATTO     il tratto da cui parte il profilo, fino al recapito\n"
    "  --relazione FILE  scrive la relazione di calcolo come documento Word (.docx)\n"
    "  -h, --help      mostra questo aiuto\n";

// What the command line asks for.
struct Comando {
  std::string progetto;
  UsciteRete uscite;
};

// The command, or the line that says what is wrong with it.
std::variant<Comando, std::string> LeggiComando(int argc, char** argv) {
  Comando comando;
  std::optional<std::string> progetto;
  for (int i = 1; i < argc; ++i) {
    const std::string argomento = argv[i];
    std::optional<std::string>* opzione = argomento == "--profilo"     ? &comando.uscite.profilo
                                          : argomento == "--da"        ? &comando.uscite.da
                                          : argomento == "--relazione" ? &comando.uscite.relazione
                                                                       : nullptr;
    if (opzione != nullptr) {
      if (i + 1 >= argc || opzione->has_value()) {
        return "L'opzione " + argomento + " vuole un valore, una volta sola.";
      }
      *opzione = argv[++i];
    } else if (argomento.empty() || argomento[0] == '-' || progetto) {
      return argomento.empty() || argomento[0] != '-' ? "Un solo progetto alla volta."
                                                      : "Opzione sconosciuta: " + argomento + ".";
    } else {
      progetto = argomento;
    }
  }
  if (!progetto) {
    return "Manca il progetto.";
  }
  if (std::string errore = ControllaUscite(comando.uscite); !errore.empty()) {
    return errore;
  }
  comando.progetto = *progetto;
  return comando;
}

bool Scrivi(const std::string& testo, std::FILE* uscita) {
  return std::fwrite(testo.data(), 1, testo.size(), uscita) == testo.size();
}

int Progetta(const std::string& percorso, const UsciteRete& uscite) {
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
  bool scritte = true;
  for (const std::string& errore : ScriviUscite(rete, risultati, percorso, uscite)) {
    std::fprintf(stderr, "%s\n", errore.c_str());
    scritte = false;
  }
  return scritte ? kLetto : kNonLetto;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kAiuto, stdout);
    return kLetto;
  }
  const auto comando = LeggiComando(argc, argv);
  if (const auto* errore = std::get_if<std::string>(&comando)) {
    std::fprintf(stderr, "%s\n", errore->c_str());
    std::fputs(kUso, stderr);
    std::fputs("Per l'aiuto: zezu-rete --help\n", stderr);
    return kComandoErrato;
  }
  const Comando& letto = std::get<Comando>(comando);
  return Progetta(letto.progetto, letto.uscite);
}
