// zezu-rete: designs the network of a project file and prints its results as
// CSV, for scripts and for checking a project without the window; on request
// it also writes the profile of a path and the network's report, or takes
// the ground levels from a terrain model into a new project file. With
// --importa it makes the project from a network drawn in a GIS or in CAD.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/valore_numerico.h"
#include "network/csv_rete.h"
#include "network/dtm.h"
#include "network/geopackage.h"
#include "network/importa_gis.h"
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
    "     zezu-rete PROGETTO.gpkg --dtm RASTER [--sostituisci] --salva NUOVO.gpkg\n"
    "     zezu-rete --importa LINEE [--strato NOME] [--pozzetti PUNTI [--strato-pozzetti NOME]]\n"
    "                 [--sistema EPSG:N] [--tolleranza M] [--campo CHIAVE=CAMPO]...\n"
    "                 --salva PROGETTO.gpkg\n";

constexpr const char* kAiuto =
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
    "Con --importa fa un progetto nuovo, con i parametri predefiniti, da una rete\n"
    "disegnata in un GIS o in CAD (GeoPackage, Shapefile, DXF, GeoJSON...), lo\n"
    "scrive in --salva e ne stampa i risultati come sopra. Le linee sono i tratti,\n"
    "disegnati nel verso del flusso; i loro estremi e vertici sono i pozzetti. Ciò\n"
    "che resta fuori va sull'errore standard, una riga per elemento.\n"
    "\n"
    "Codici di uscita:\n"
    "  0  file letto (anche se la rete ha errori o segnalazioni); con --salva,\n"
    "     progetto scritto\n"
    "  1  file non leggibile, o un file richiesto non scritto (con --salva non\n"
    "     viene scritto nulla)\n"
    "  2  riga di comando errata, anche un file con più strati di linee e\n"
    "     nessun --strato (il messaggio li elenca)\n"
    "\n"
    "Opzioni:\n"
    "  --profilo FILE  scrive il profilo longitudinale in PDF, SVG o DXF, in scala\n"
    "                  1:1000 orizzontale e 1:100 verticale: del percorso più lungo\n"
    "                  da una testata al recapito, o di quello che parte da --da\n"
    "  --da TRATTO     il tratto da cui parte il profilo, fino al recapito\n"
    "  --relazione FILE  scrive la relazione di calcolo come documento Word (.docx)\n"
    "  --dtm RASTER    il modello digitale del terreno (GeoTIFF, griglia ASCII, ...)\n"
    "  --sostituisci   sostituisce anche le quote del terreno già presenti\n"
    "  --salva FILE    con --dtm, il nuovo progetto da scrivere\n"
    "  -h, --help      mostra questo aiuto\n"
    "\n"
    "Opzioni dell'importazione:\n"
    "  --importa LINEE   il file delle linee (i tratti)\n"
    "  --strato NOME     lo strato delle linee, se il file ne ha più d'uno; per un\n"
    "                    DXF, il layer CAD\n"
    "  --pozzetti PUNTI  il file dei pozzetti rilevati, anche in un altro sistema:\n"
    "                    un punto entro la tolleranza dà al pozzetto nome e quote\n"
    "  --strato-pozzetti NOME  lo strato dei punti\n"
    "  --sistema EPSG:N  il sistema delle coordinate di un file che non lo registra\n"
    "                    (un DXF, uno Shapefile senza .prj)\n"
    "  --tolleranza M    la distanza entro cui due punti sono un pozzetto solo\n"
    "                    (predefinita 0,10 m)\n"
    "  --campo CHIAVE=CAMPO  il campo del file da leggere per una chiave:\n"
    "                    tratti.nome, tratti.area, tratti.coeff_afflusso,\n"
    "                    tratti.abitanti, tratti.pendenza, tratti.diametro,\n"
    "                    pozzetti.nome, pozzetti.quota_terreno, pozzetti.quota_recapito;\n"
    "                    senza, il campo con il nome della chiave (dopo il punto)\n"
    "  --salva FILE      il progetto da scrivere (GeoPackage); se c'è già, ne\n"
    "                    sostituisce pozzetti, tratti e parametri e ne lascia gli\n"
    "                    altri strati\n";

// What the command line asks for: a project's design, or an import.
struct ComandoProgetto {
  std::string progetto;
  UsciteRete uscite;
  // The ground from a terrain model, written into a new project.
  std::optional<std::string> dtm;
  std::optional<std::string> salva;
  bool sostituisci = false;
};

struct ComandoImportazione {
  OpzioniImportazione opzioni;
  std::string salva;
};

using Comando = std::variant<ComandoProgetto, ComandoImportazione>;

// What is wrong with the terrain model's options; empty when nothing.
std::string ControllaDtm(const ComandoProgetto& comando) {
  if (comando.dtm.has_value() != comando.salva.has_value()) {
    return "Le opzioni --dtm e --salva vanno date insieme.";
  }
  if (comando.sostituisci && !comando.dtm) {
    return "L'opzione --sostituisci vale solo con --dtm.";
  }
  return {};
}

// The command, or the line that says what is wrong with it.
std::variant<Comando, std::string> LeggiProgetto(int argc, char** argv) {
  ComandoProgetto comando;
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

// "EPSG:N", in any case; the code exists or not is GDAL's to say.
std::optional<int> LeggiEpsg(const std::string& testo) {
  const std::string prefisso = "EPSG:";
  std::string inizio = testo.substr(0, prefisso.size());
  std::ranges::transform(inizio, inizio.begin(), [](unsigned char c) { return std::toupper(c); });
  const std::string codice = testo.substr(inizio.size());
  if (inizio != prefisso || codice.empty() || codice.size() > 9 ||
      codice.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(codice);
}

// The --campo values into the map, or what is wrong with one. The import
// itself refuses a key it does not know, naming those it knows.
std::optional<std::string> LeggiCampi(const std::vector<std::string>& testi,
                                      CampiImportazione& campi) {
  for (const std::string& testo : testi) {
    const auto uguale = testo.find('=');
    if (uguale == std::string::npos) {
      return "--campo vuole CHIAVE=CAMPO, per esempio tratti.area=superficie: non «" + testo + "».";
    }
    const std::string chiave = testo.substr(0, uguale);
    if (!campi.try_emplace(chiave, testo.substr(uguale + 1)).second) {
      return "La chiave " + chiave + " è indicata più volte con --campo.";
    }
  }
  return std::nullopt;
}

std::variant<Comando, std::string> LeggiImportazione(int argc, char** argv) {
  std::optional<std::string> linee, strato, pozzetti, stratoPozzetti, sistema, tolleranza, salva;
  std::vector<std::string> campi;
  const std::pair<const char*, std::optional<std::string>*> opzioni[] = {
      {"--importa", &linee},     {"--strato", &strato},
      {"--pozzetti", &pozzetti}, {"--strato-pozzetti", &stratoPozzetti},
      {"--sistema", &sistema},   {"--tolleranza", &tolleranza},
      {"--salva", &salva},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string argomento = argv[i];
    if (i + 1 >= argc) {
      return argomento.starts_with("--") ? "L'opzione " + argomento + " vuole un valore."
                                         : "Con --importa non si indica un progetto da aprire.";
    }
    if (argomento == "--campo") {
      campi.emplace_back(argv[++i]);
      continue;
    }
    const auto* opzione =
        std::ranges::find(opzioni, argomento, [](const auto& o) { return std::string(o.first); });
    if (opzione == std::end(opzioni)) {
      return argomento.starts_with("-") ? "Opzione sconosciuta con --importa: " + argomento + "."
                                        : "Con --importa non si indica un progetto da aprire.";
    }
    if (opzione->second->has_value()) {
      return "L'opzione " + argomento + " vuole un valore, una volta sola.";
    }
    *opzione->second = argv[++i];
  }
  if (!salva) {
    return "Con --importa serve --salva PROGETTO.gpkg.";
  }
  if (stratoPozzetti && !pozzetti) {
    return "--strato-pozzetti vuole --pozzetti.";
  }
  ComandoImportazione comando;
  comando.salva = *salva;
  OpzioniImportazione& o = comando.opzioni;
  o.fileLinee = *linee;
  o.strato = strato;
  o.filePozzetti = pozzetti;
  o.stratoPozzetti = stratoPozzetti;
  if (sistema) {
    o.epsg = LeggiEpsg(*sistema);
    if (!o.epsg) {
      return "--sistema vuole un codice come EPSG:32632, non «" + *sistema + "».";
    }
  }
  if (tolleranza) {
    const LetturaNumerica letta = LeggiNumero(*tolleranza);
    if (!letta.intero || tolleranza->empty() || !std::isfinite(letta.valore) ||
        !(letta.valore > 0)) {
      return "--tolleranza vuole una distanza in metri maggiore di zero, non «" + *tolleranza +
             "».";
    }
    o.tolleranza = letta.valore;
  }
  if (auto errore = LeggiCampi(campi, o.campi)) {
    return *errore;
  }
  return comando;
}

std::variant<Comando, std::string> LeggiComando(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--importa") == 0) {
      return LeggiImportazione(argc, argv);
    }
  }
  return LeggiProgetto(argc, argv);
}

bool Scrivi(const std::string& testo, std::FILE* uscita) {
  return std::fwrite(testo.data(), 1, testo.size(), uscita) == testo.size();
}

void Riga(const std::string& messaggio) {
  std::fprintf(stderr, "%s\n", messaggio.c_str());
}

// The network's errors on stderr, its results as CSV on stdout; false when
// they could not be written.
bool StampaRisultati(const Rete& rete, const RisultatiRete& risultati) {
  for (const ErroreRete& errore : risultati.errori) {
    Riga(errore.messaggio);
  }
  if (!Scrivi(CsvRisultati(rete, risultati), stdout) || std::fflush(stdout) != 0) {
    std::fputs("Scrittura dei risultati non riuscita.\n", stderr);
    return false;
  }
  return true;
}

int ComandoErrato(const std::string& errore) {
  Riga(errore);
  std::fputs(kUso, stderr);
  std::fputs("Per l'aiuto: zezu-rete --help\n", stderr);
  return kComandoErrato;
}

// The results, then the files asked for.
int Stampa(const Rete& rete, const RisultatiRete& risultati, const std::string& percorso,
           const UsciteRete& uscite) {
  if (!StampaRisultati(rete, risultati)) {
    return kNonLetto;
  }
  bool scritte = true;
  for (const std::string& errore : ScriviUscite(rete, risultati, percorso, uscite)) {
    Riga(errore);
    scritte = false;
  }
  return scritte ? kLetto : kNonLetto;
}

// The project with the terrain model's ground, written as a new file, then
// printed as the plain form prints it. What could not be sampled is said
// once the file is written; a failure writes nothing and says only that.
int QuoteDaModello(const ComandoProgetto& comando, Rete& rete) {
  const auto quote = QuoteDaDtm(rete, *comando.dtm, comando.sostituisci);
  if (const auto* messaggio = std::get_if<std::string>(&quote)) {
    Riga(*messaggio);
    return kNonLetto;
  }
  ApplicaQuoteDtm(rete, std::get<QuoteDtm>(quote));
  const RisultatiRete risultati = ProgettaRete(rete);
  if (const std::string errore = SalvaGeoPackage(rete, risultati, *comando.salva);
      !errore.empty()) {
    Riga(errore);
    return kNonLetto;
  }
  for (const std::string& messaggio : std::get<QuoteDtm>(quote).messaggi) {
    Riga(messaggio);
  }
  return Stampa(rete, risultati, *comando.salva, comando.uscite);
}

int Progetta(const ComandoProgetto& comando) {
  auto aperto = ApriGeoPackage(comando.progetto);
  if (const auto* messaggio = std::get_if<std::string>(&aperto)) {
    Riga(*messaggio);
    return kNonLetto;
  }
  Rete& rete = std::get<Rete>(aperto);
  if (comando.dtm) {
    return QuoteDaModello(comando, rete);
  }
  return Stampa(rete, ProgettaRete(rete), comando.progetto, comando.uscite);
}

// The project written, then what was left out on stderr and its results as
// for an opened project; a failure says only why. A request the files
// cannot answer is a wrong command.
int Importa(const ComandoImportazione& comando) {
  auto esito = ImportaDaGis(comando.opzioni);
  if (const auto* errore = std::get_if<ErroreImportazione>(&esito)) {
    if (errore->tipo == ErroreImportazione::Tipo::Uso) {
      return ComandoErrato(errore->messaggio);
    }
    Riga(errore->messaggio);
    return kNonLetto;
  }
  const Importazione& importazione = std::get<Importazione>(esito);
  const RisultatiRete risultati = ProgettaRete(importazione.rete);
  if (std::string errore = SalvaGeoPackage(importazione.rete, risultati, comando.salva);
      !errore.empty()) {
    Riga(errore);
    return kNonLetto;
  }
  for (const std::string& messaggio : importazione.messaggi) {
    Riga(messaggio);
  }
  return StampaRisultati(importazione.rete, risultati) ? kLetto : kNonLetto;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUso, stdout);
    std::fputs("\n", stdout);
    std::fputs(kAiuto, stdout);
    return kLetto;
  }
  const auto comando = LeggiComando(argc, argv);
  if (const auto* errore = std::get_if<std::string>(&comando)) {
    return ComandoErrato(*errore);
  }
  const Comando& letto = std::get<Comando>(comando);
  if (const auto* importazione = std::get_if<ComandoImportazione>(&letto)) {
    return Importa(*importazione);
  }
  return Progetta(std::get<ComandoProgetto>(letto));
}
