/*
 * Test helpers for the network tests. CartellaProva gives each instance a fresh folder under the
 * system temp directory and deletes it on destruction. Esegui runs a shell command through popen,
 * sending stderr to a file in a temporary folder of its own, and ZezuRete builds such a command
 * for the tool under test, quoting each path with PerShell. LocaleItaliano points LOCPATH at the
 * build's locales and switches both global locales, then sets "C" and classic back on destruction.
 */
#include "file_di_prova.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>

namespace fs = std::filesystem;

CartellaProva::CartellaProva() {
  // Joining the process id with this counter keeps names distinct between instances in one process
  // and between test processes running side by side.
  static std::atomic<unsigned> contatore{0};
  percorso_ = fs::temp_directory_path() /
              ("zezu-rete-" + std::to_string(getpid()) + "-" + std::to_string(contatore++));
  fs::remove_all(percorso_);
  fs::create_directories(percorso_);
}

CartellaProva::~CartellaProva() {
  std::error_code errore;
  // Owner permissions are added first so that remove_all can enter and delete entries whose
  // permissions a test removed; the error_code overloads keep the destructor from throwing.
  fs::permissions(percorso_, fs::perms::owner_all, fs::perm_options::add, errore);
  fs::remove_all(percorso_, errore);
}

std::vector<std::string> CartellaProva::Contenuto() const {
  std::vector<std::string> nomi;
  for (const auto& voce : fs::directory_iterator(percorso_)) {
    nomi.push_back(voce.path().filename().string());
  }
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

std::string LeggiFile(const std::string& percorso) {
  std::ifstream file(percorso, std::ios::binary);
  std::ostringstream contenuto;
  contenuto << file.rdbuf();
  return contenuto.str();
}

void ScriviFile(const std::string& percorso, const std::string& contenuto) {
  std::ofstream(percorso, std::ios::binary) << contenuto;
}

std::string PerShell(const std::string& testo) {
  std::string quotato = "'";
  for (char c : testo) {
    // Each single quote ends the quoted run, adds an escaped quote and opens a new run: it's
    // becomes 'it'\''s'.
    quotato += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quotato + "'";
}

EsitoProcesso Esegui(const std::string& comando) {
  CartellaProva cartella;
  const std::string errori = cartella / "stderr";
  EsitoProcesso esito;
  std::FILE* processo = popen((comando + " 2>" + PerShell(errori)).c_str(), "r");
  if (processo == nullptr) {
    return esito;
  }
  char blocco[4096];
  std::size_t letti;
  while ((letti = std::fread(blocco, 1, sizeof blocco, processo)) > 0) {
    esito.uscita.append(blocco, letti);
  }
  const int stato = pclose(processo);
  // A process ended by a signal gives -1, the same value a failed popen leaves.
  esito.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
  esito.errori = LeggiFile(errori);
  return esito;
}

namespace {
constexpr const char* kItaliano = "it_IT.UTF-8";
}  // namespace

std::string AmbienteItaliano() {
  return "LOCPATH=" + PerShell(ZEZU_LOCALI) + " LC_ALL=" + kItaliano;
}

LocaleItaliano::LocaleItaliano() {
  setenv("LOCPATH", ZEZU_LOCALI, 1);
  ok_ = std::setlocale(LC_ALL, kItaliano) != nullptr;
  if (ok_) {
    std::locale::global(std::locale(kItaliano));
  }
}

LocaleItaliano::~LocaleItaliano() {
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
  unsetenv("LOCPATH");
}

EsitoProcesso ZezuRete(const std::string& argomenti, const std::string& ambiente) {
  return Esegui(ambiente + " " + PerShell(ZEZU_RETE) + " " + argomenti);
}

std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream flusso(testo);
  for (std::string riga; std::getline(flusso, riga);) {
    righe.push_back(riga);
  }
  return righe;
}
