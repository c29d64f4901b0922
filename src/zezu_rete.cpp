// zezu-rete: designs the network of a project file and prints its results as
// CSV, for scripts and for checking a project without the window; on request
// it also writes the profile of a path and the network's report, or takes
// the ground levels from a terrain model into a new project file.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "network/csv_rete.h"
#include "network/dtm.h"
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
    "                 [--relazione FILE.docx]\n"
    "     zezu-rete PROGETTO.gpkg --dtm RASTER [--sostituisci] --salva NUOVO.gpkg\n";

constexpr const char* kAiuto =
    "Uso: zezu-rete PROGETTO.gpkg [--profilo FILE.pdf|FILE.svg|FILE.dxf [--da TRATTO]]\n"
    "                 [--relazione FILE.docx]\n"
    "     zezu-rete PROGETTO.gpkg --dtm RASTER [--sostituisci] --salva NUOVO.gpkg\n"
    "\n"
    "Progetta la rete di fognatura del progetto (un GeoPackage) e ne stampa i\n"
    "risultati in CSV sull'uscita standard: una riga per tratto, separatore la\n"
    "virgola, numeri con il punto decimale.\n"
    "Gli errori della rete vanno sull'errore standard, uno per riga.\n"
    "\n"
    "Con --dtm prende le quote del terreno da un modello digitale del terreno\n"
    "(un raster che GDAL legge, banda 1): ai pozzetti senza quota, o a tutti con\n"
    "--sostituisci, e lungo i tratti; scrive il progetto in NUOVO.gpkg e ne\n"
    "stampa i risultati. I pozzetti e i tratti non campionati vanno\n"
    "sull'errore standard, uno per riga.\n"
    "\n"
    "Codici di uscita:\n"
    "  0  file letto (anche se la rete ha errori o segnalazioni); con --salva,\n"
    "     progetto scritto\n"
    "  1  file non leggibile, o un file richiesto non scritto (con --salva non\n"
    "     viene scritto nulla)\n"
    "  2  riga di comando errata\n"
    "\n"
    "Opzioni:\n"
    "  --profilo FILE  scrive il profilo longitudinale in PDF, SVG o DXF, in scala\n"
    "                  1:1000 orizzontale e 1:100 verticale: del percorso più lungo\n"
    "                  da una testata al recapito, o di quello che parte da --da\n"
    "  --da TRATTO     il tratto da cui parte il profilo, fino al recapito\n"
    "  --relazione FILE  scrive la relazione di calcolo come documento Word (.docx)\n"
    "  --dtm RASTER    il modello digitale del terreno (GeoTIFF, griglia ASCII, ...)\n"
    "  --sostituisci   sostituisce anche le quote del terreno già presenti\n"
    "  --salva FILE    il nuovo progetto da scrivere\n"
    "  -h, --help      mostra questo aiuto\n";

// What the command line asks for.
struct Comando {
  std::string progetto;
  UsciteRete uscite;
  // The ground from a terrain model, written into a new project.
  std::optional<std::string> dtm;
  std::optional<std::string> salva;
  bool sostituisci = false;
};

// What is wrong with the terrain model's options; empty when nothing.
std::string ControllaDtm(const Comando& comando) {
  if (comando.dtm.has_value() != comando.salva.has_value()) {
    return "Le opzioni --dtm e --salva vanno date insieme.";
  }
  if (comando.sostituisci && !comando.dtm) {
    return "L'opzione --sostituisci vale solo con --dtm.";
  }
  return {};
}

// The command, or the line that says what is wrong with it.
std::variant<Comando, std::string> LeggiComando(int argc, char** argv) {
  Comando comando;
  std::optional<std::string> progetto;
  for (int i = 1; i < argc; ++i) {
    const std::string argomento = argv[i];
    std::optional<std::string>* opzione = argomento == "--profilo"     ? &comando.uscite.profilo
                                          : argomento == "--da"        ? &comando.uscite.da
                                          : argomento == "--relazione" ? &comando.uscite.relazione
                                          : argomento == "--dtm"       ? &comando.dtm
                                          : argomento == "--salva"     ? &comando.salva
                                                                       : nullptr;
    if (argomento == "--sostituisci") {
      comando.sostituisci = true;
    } else if (opzione != nullptr) {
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
  for (std::string errore : {ControllaUscite(comando.uscite), ControllaDtm(comando)}) {
    if (!errore.empty()) {
      return errore;
    }
  }
  comando.progetto = *progetto;
  return comando;
}

bool Scrivi(const std::string& testo, std::FILE* uscita) {
  return std::fwrite(testo.data(), 1, testo.size(), uscita) == testo.size();
}

void Messaggio(const std::string& messaggio) {
  std::fprintf(stderr, "%s\n", messaggio.c_str());
}

// The network's errors, its CSV and the files asked for.
int Stampa(const Rete& rete, const RisultatiRete& risultati, const std::string& percorso,
           const UsciteRete& uscite) {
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

int Progetta(const std::string& percorso, const UsciteRete& uscite) {
  auto aperto = ApriGeoPackage(percorso);
  if (const auto* messaggio = std::get_if<std::string>(&aperto)) {
    Messaggio(*messaggio);
    return kNonLetto;
  }
  const Rete& rete = std::get<Rete>(aperto);
  return Stampa(rete, ProgettaRete(rete), percorso, uscite);
}

// The project with the terrain model's ground, written as a new file, then
// printed as the plain form prints it. What could not be sampled is said
// once the file is written; a failure writes nothing and says only that.
int QuoteDaModello(const Comando& comando) {
  auto aperto = ApriGeoPackage(comando.progetto);
  if (const auto* messaggio = std::get_if<std::string>(&aperto)) {
    Messaggio(*messaggio);
    return kNonLetto;
  }
  Rete& rete = std::get<Rete>(aperto);
  const auto quote = QuoteDaDtm(rete, *comando.dtm, comando.sostituisci);
  if (const auto* messaggio = std::get_if<std::string>(&quote)) {
    Messaggio(*messaggio);
    return kNonLetto;
  }
  ApplicaQuoteDtm(rete, std::get<QuoteDtm>(quote));
  const RisultatiRete risultati = ProgettaRete(rete);
  if (const std::string errore = SalvaGeoPackage(rete, risultati, *comando.salva);
      !errore.empty()) {
    Messaggio(errore);
    return kNonLetto;
  }
  for (const std::string& messaggio : std::get<QuoteDtm>(quote).messaggi) {
    Messaggio(messaggio);
  }
  return Stampa(rete, risultati, *comando.salva, comando.uscite);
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
  return letto.dtm ? QuoteDaModello(letto) : Progetta(letto.progetto, letto.uscite);
}
