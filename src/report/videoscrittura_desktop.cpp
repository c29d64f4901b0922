#include "report/videoscrittura_desktop.h"

#include <chrono>
#include <vector>

#include "report/processi.h"

namespace {

const char* const kLibreOffice = "soffice";
const char* const kApriPredefinito = "xdg-open";
const char* const kTipiRegistrati = "xdg-mime";
const char* const kTipoModello =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template";
const char* const kNuovoDaModello = "-n";
// A launcher that fails does so at once; a word processor that starts keeps
// running. This is also the longest the window waits.
constexpr std::chrono::milliseconds kAttesaAvvio{1000};
constexpr std::chrono::milliseconds kAttesaInterrogazione{3000};

const char* const kNessunLibreOffice = "LibreOffice (soffice) non è installato";

std::string DescriviEsito(const std::string& programma, const EsitoAvvio& esito) {
  if (esito.codice == EsitoAvvio::kNonAvviato) {
    return programma + " non si è potuto avviare";
  }
  if (esito.codice == EsitoAvvio::kNonEseguibile) {
    return programma + " non si è potuto eseguire";
  }
  if (esito.codice > EsitoAvvio::kSegnale) {
    return programma + " è stato interrotto dal segnale " +
           std::to_string(esito.codice - EsitoAvvio::kSegnale);
  }
  return programma + " è terminato con il codice " + std::to_string(esito.codice);
}

}  // namespace

std::string VideoscritturaDesktop::Mancante() const {
  if (!TrovaProgramma(kLibreOffice, percorsoRicerca_).empty()) {
    return {};
  }
  const bool xdgOpen = !TrovaProgramma(kApriPredefinito, percorsoRicerca_).empty();
  if (xdgOpen && ApplicazioneRegistrata()) {
    return {};
  }
  return std::string("Impossibile raggiungere o avviare un programma di videoscrittura: ") +
         kNessunLibreOffice + " e " +
         (xdgOpen ? "nessuna applicazione è registrata per i documenti Word (.dotx)"
                  : "manca xdg-open, che apre l'applicazione predefinita") +
         ".";
}

bool VideoscritturaDesktop::ApplicazioneRegistrata() const {
  const std::string xdgMime = TrovaProgramma(kTipiRegistrati, percorsoRicerca_);
  if (xdgMime.empty()) {
    return false;
  }
  const auto risposta =
      LeggiUscita(xdgMime, {"query", "default", kTipoModello}, kAttesaInterrogazione);
  return risposta && risposta->find_first_not_of(" \t\r\n") != std::string::npos;
}

std::string VideoscritturaDesktop::Apri(const std::filesystem::path& documento) const {
  const std::string libreOffice = TrovaProgramma(kLibreOffice, percorsoRicerca_);
  const std::string programma =
      libreOffice.empty() ? TrovaProgramma(kApriPredefinito, percorsoRicerca_) : libreOffice;
  const std::string scritto = " Il documento è stato scritto in " + documento.string() + ".";
  if (programma.empty()) {
    return std::string("Impossibile aprire il documento: ") + kNessunLibreOffice +
           " e manca xdg-open." + scritto;
  }
  const std::vector<std::string> argomenti =
      libreOffice.empty() ? std::vector<std::string>{documento.string()}
                          : std::vector<std::string>{kNuovoDaModello, documento.string()};
  const EsitoAvvio esito = AvviaStaccato(programma, argomenti, kAttesaAvvio);
  if (!esito.Riuscito()) {
    return "Il programma di videoscrittura non si è avviato: " + DescriviEsito(programma, esito) +
           "." + scritto;
  }
  return {};
}
