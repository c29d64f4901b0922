#include "report/cartella_documenti.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefisso = "zezu-word-";
constexpr const char* kSegnaposto = "XXXXXX";

bool CartellaDellaRun(const fs::directory_entry& voce) {
  struct stat informazioni {};
  const std::string nome = voce.path().filename().string();
  return nome.rfind(kPrefisso, 0) == 0 && lstat(voce.path().c_str(), &informazioni) == 0 &&
         S_ISDIR(informazioni.st_mode) && informazioni.st_uid == getuid();
}

bool Vecchio(const fs::directory_entry& voce) {
  std::error_code errore;
  const auto modificato = voce.last_write_time(errore);
  return !errore && fs::file_time_type::clock::now() - modificato >= kEtaDocumentoLetto;
}

void PulisciCartella(const fs::path& cartella) {
  std::error_code errore;
  for (fs::directory_iterator voce(cartella, errore), fine; !errore && voce != fine;
       voce.increment(errore)) {
    if (voce->is_regular_file(errore) && Vecchio(*voce)) {
      fs::remove(voce->path(), errore);
    }
  }
  fs::remove(cartella, errore);  // only when empty
}

}  // namespace

std::string CartellaDocumenti::Prepara() {
  std::error_code errore;
  // Another run's cleaning may have taken the folder away once it was empty.
  if (!cartella_.empty() && fs::is_directory(cartella_, errore)) {
    return {};
  }
  std::string modello = (base_ / (std::string(kPrefisso) + kSegnaposto)).string();
  if (mkdtemp(modello.data()) == nullptr) {
    return "Impossibile creare una cartella temporanea in " + base_.string() + ": " +
           std::strerror(errno) + ".";
  }
  cartella_ = modello;
  return {};
}

void PulisciDocumenti(const fs::path& base) {
  std::error_code errore;
  for (fs::directory_iterator voce(base, errore), fine; !errore && voce != fine;
       voce.increment(errore)) {
    if (CartellaDellaRun(*voce)) {
      PulisciCartella(voce->path());
    }
  }
}
