#include "report/documento_word.h"

#include <QDate>
#include <QLocale>
#include <cstdlib>
#include <system_error>

#include "calc/errori.h"
#include "report/relazione.h"
#include "report/scrittura_dotx.h"

namespace {

// Word's name for the n-th untitled document of a run.
const char* const kNomeDocumento = "Documento";
const char* const kEstensione = ".dotx";

std::string DataDelSistema() {
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

std::filesystem::path CartellaTemporanea() {
  std::error_code errore;
  std::filesystem::path cartella = std::filesystem::temp_directory_path(errore);
  return errore ? std::filesystem::path("/tmp") : cartella;
}

AmbienteDesktop Ambiente() {
  const char* percorso = std::getenv("PATH");
  return AmbienteDesktop{percorso != nullptr ? percorso : "", CartellaTemporanea(), {}};
}

}  // namespace

std::string DocumentiWord::Scrivi(const Separatori& separatori) {
  if (std::string mancante = videoscrittura_.Mancante(); !mancante.empty()) {
    return mancante;
  }
  Relazione relazione;
  try {
    relazione = ComponiRelazione(separatori);
    relazione.piede.data = dataOdierna_ ? dataOdierna_() : DataDelSistema();
  } catch (const ErroreEsecuzione& errore) {
    return std::string("Impossibile comporre la relazione: ") + errore.what() + ".";
  }
  if (std::string errore = cartella_.Prepara(); !errore.empty()) {
    return errore;
  }
  const std::filesystem::path documento =
      cartella_.Percorso(kNomeDocumento + std::to_string(++scritti_) + kEstensione);
  if (std::string errore = ScriviDotx(relazione, documento); !errore.empty()) {
    return errore;
  }
  return videoscrittura_.Apri(documento);
}

std::string DocumentoWord(const Separatori& separatori) {
  static DocumentiWord documenti(Ambiente());
  return documenti.Scrivi(separatori);
}

void PulisciDocumentiWord() {
  PulisciDocumenti(CartellaTemporanea());
}
