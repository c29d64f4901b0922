#include "report/videoscrittura_desktop.h"

#include <chrono>
#include <vector>

#include "report/errore_word.h"
#include "report/processi.h"
#include "report/scrittura_dotx.h"

namespace {

const char* const kLibreOffice = "soffice";
const char* const kApriPredefinito = "xdg-open";
const char* const kTipiRegistrati = "xdg-mime";
const char* const kTipoModello =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template";
const char* const kEstensione = ".dotx";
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

VideoscritturaDesktop::VideoscritturaDesktop(AmbienteDesktop ambiente)
    : ambiente_(std::move(ambiente)), cartella_(ambiente_.cartellaTemporanea) {}

std::string VideoscritturaDesktop::Mancante() {
  if (!TrovaProgramma(kLibreOffice, ambiente_.percorsoRicerca).empty()) {
    return {};
  }
  const bool xdgOpen = !TrovaProgramma(kApriPredefinito, ambiente_.percorsoRicerca).empty();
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
  const std::string xdgMime = TrovaProgramma(kTipiRegistrati, ambiente_.percorsoRicerca);
  if (xdgMime.empty()) {
    return false;
  }
  const auto risposta =
      LeggiUscita(xdgMime, {"query", "default", kTipoModello}, kAttesaInterrogazione);
  return risposta && risposta->find_first_not_of(" \t\r\n") != std::string::npos;
}

void VideoscritturaDesktop::Mostra(const memoria::Documento& documento) {
  const std::filesystem::path percorso = cartella_.Percorso(documento.nome + kEstensione);
  ScriviDotx(documento, percorso);
  const std::string libreOffice = TrovaProgramma(kLibreOffice, ambiente_.percorsoRicerca);
  const std::string xdgOpen = TrovaProgramma(kApriPredefinito, ambiente_.percorsoRicerca);
  if (libreOffice.empty() && xdgOpen.empty()) {
    throw ErroreWord(std::string("Impossibile aprire il documento: ") + kNessunLibreOffice +
                     " e manca xdg-open. Il documento è stato scritto in " + percorso.string() +
                     ".");
  }
  if (!libreOffice.empty()) {
    Apri(libreOffice, {kNuovoDaModello, percorso.string()}, percorso);
  } else {
    Apri(xdgOpen, {percorso.string()}, percorso);
  }
}

void VideoscritturaDesktop::Apri(const std::string& programma,
                                 const std::vector<std::string>& argomenti,
                                 const std::filesystem::path& percorso) const {
  const EsitoAvvio esito = AvviaStaccato(programma, argomenti, kAttesaAvvio);
  if (!esito.Riuscito()) {
    throw ErroreWord(
        "Il programma di videoscrittura non si è avviato: " + DescriviEsito(programma, esito) +
        ". Il documento è stato scritto in " + percorso.string() + ".");
  }
}
