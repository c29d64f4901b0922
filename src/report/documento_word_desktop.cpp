#include "report/documento_word_desktop.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "report/cartella_documenti.h"
#include "report/videoscrittura_desktop.h"

namespace {

std::filesystem::path CartellaTemporanea() {
  std::error_code errore;
  std::filesystem::path cartella = std::filesystem::temp_directory_path(errore);
  return errore ? std::filesystem::path("/tmp") : cartella;
}

AmbienteDesktop Ambiente() {
  const char* percorso = std::getenv("PATH");
  return AmbienteDesktop{percorso != nullptr ? percorso : "", CartellaTemporanea()};
}

// Word as the whole run reaches it.
SessioneWord& Sessione() {
  static VideoscritturaDesktop videoscrittura(Ambiente());
  static SessioneWord sessione(videoscrittura);
  return sessione;
}

}  // namespace

void DocumentoWord(const Separatori& separatori, const AvvisoUtente& mostraMessaggio) {
  DocumentoWord(Sessione(), separatori, mostraMessaggio);
}

void PulisciDocumentiWord() {
  PulisciDocumenti(CartellaTemporanea());
}
