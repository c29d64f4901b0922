/*
 * Starts other programs with fork and execv, either detached through an intermediate process or
 * with their standard output read back through a pipe. The argv array is built before fork, and
 * the forked children call only non-allocating functions before execv or _exit. Both paths turn a
 * wait status into one integer through CodiceUscita, and Attendi retries its wait when a signal
 * interrupts it.
 */
#include "report/processi.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {

// The polling interval of the intermediate process while it watches the program.
constexpr long kPassoAttesaMs = 1;
// Once this much output has been read, reading stops with completo false, so LeggiUscita kills the
// program and returns nothing.
constexpr std::size_t kMassimaUscita = 64 * 1024;

// argv for execv, built before fork: the child may not allocate.
class Argomenti {
 public:
  // Pointers are taken only after testi_ is complete, so later growth cannot move the strings; the
  // object must outlive the execv that uses them.
  Argomenti(const std::string& programma, const std::vector<std::string>& argomenti)
      : testi_{programma} {
    testi_.insert(testi_.end(), argomenti.begin(), argomenti.end());
    for (std::string& testo : testi_) {
      puntatori_.push_back(testo.data());
    }
    puntatori_.push_back(nullptr);
  }
  char* const* Vettore() { return puntatori_.data(); }

 private:
  std::vector<std::string> testi_;
  std::vector<char*> puntatori_;
};

// A program killed by SIGKILL (9) gives 128 + 9 = 137; a status that is neither an exit nor a
// signal gives 128.
int CodiceUscita(int stato) {
  if (WIFEXITED(stato)) {
    return WEXITSTATUS(stato);
  }
  return WIFSIGNALED(stato) ? EsitoAvvio::kSegnale + WTERMSIG(stato) : EsitoAvvio::kSegnale;
}

// Retries while waitpid is interrupted by a signal; any other failure reads as kNonAvviato.
int Attendi(pid_t pid) {
  int stato = 0;
  while (waitpid(pid, &stato, 0) < 0) {
    if (errno != EINTR) {
      return EsitoAvvio::kNonAvviato;
    }
  }
  return CodiceUscita(stato);
}

void DormiUnPasso() {
  // One millisecond expressed in nanoseconds.
  const timespec passo{0, kPassoAttesaMs * 1000 * 1000};
  nanosleep(&passo, nullptr);
}

// In a child of this (threaded) program: only calls safe after fork.
void ApriNullo(int descrittore) {
  // When open already returns the target number, it stands in place and needs no dup2; when open
  // fails, the descriptor is left as it is.
  const int nullo = open("/dev/null", O_RDWR);
  if (nullo >= 0 && nullo != descrittore) {
    dup2(nullo, descrittore);
    close(nullo);
  }
}

void ChiudiEreditati() {
  // Closes every descriptor from 3 up; where close_range fails, those below 1024 are closed one by
  // one.
  if (close_range(3, ~0U, 0) != 0) {
    for (int fd = 3; fd < 1024; ++fd) {
      close(fd);
    }
  }
}

// The program starts with no signal blocked, whatever this thread blocks.
[[noreturn]] void Esegui(const std::string& programma, char* const* argv) {
  sigset_t nessuno;
  sigemptyset(&nessuno);
  // execv keeps the blocked-signal mask, so it is emptied first.
  sigprocmask(SIG_SETMASK, &nessuno, nullptr);
  execv(programma.c_str(), argv);
  _exit(EsitoAvvio::kNonEseguibile);
}

// The intermediate process: starts the program, reports how it went within
// the wait and leaves it to the system.
[[noreturn]] void Intermediario(const std::string& programma, char* const* argv, long passi) {
  // A new session leaves the program with no controlling terminal.
  setsid();
  for (int fd = 0; fd <= 2; ++fd) {
    ApriNullo(fd);
  }
  ChiudiEreditati();
  // The program runs in a grandchild; once the intermediary exits, this program has nothing left
  // to wait for.
  const pid_t figlio = fork();
  if (figlio == 0) {
    Esegui(programma, argv);
  }
  if (figlio < 0) {
    _exit(EsitoAvvio::kNonEseguibile);
  }
  // Checks passi times, one step apart: an end within the wait yields its code; a program still
  // running yields 0.
  for (long passo = 0; passo < passi; ++passo) {
    int stato = 0;
    if (waitpid(figlio, &stato, WNOHANG) == figlio) {
      _exit(CodiceUscita(stato));
    }
    DormiUnPasso();
  }
  _exit(0);
}

std::string LeggiTutto(int descrittore, std::chrono::steady_clock::time_point scadenza,
                       bool& completo) {
  std::string uscita;
  char blocco[4096];
  completo = false;
  // completo becomes true only at end of file; a timeout, a poll or read error, or the size cap
  // all leave it false. The time left is recomputed each round from the fixed deadline.
  while (uscita.size() < kMassimaUscita) {
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
        scadenza - std::chrono::steady_clock::now());
    pollfd attesa{descrittore, POLLIN, 0};
    // poll returns 0 on timeout and a negative value on error, an interrupting signal included;
    // both end the reading.
    if (resta.count() <= 0 || poll(&attesa, 1, static_cast<int>(resta.count())) <= 0) {
      return uscita;
    }
    const ssize_t letti = read(descrittore, blocco, sizeof blocco);
    if (letti <= 0) {
      completo = letti == 0;
      return uscita;
    }
    uscita.append(blocco, static_cast<std::size_t>(letti));
  }
  return uscita;
}

bool Eseguibile(const std::string& percorso) {
  // stat follows symbolic links; the target must be a regular file that this process may execute.
  struct stat informazioni {};
  return stat(percorso.c_str(), &informazioni) == 0 && S_ISREG(informazioni.st_mode) &&
         access(percorso.c_str(), X_OK) == 0;
}

}  // namespace

std::string TrovaProgramma(std::string_view nome, std::string_view percorsoRicerca) {
  if (nome.empty()) {
    return {};
  }
  if (nome.find('/') != std::string_view::npos) {
    return Eseguibile(std::string(nome)) ? std::string(nome) : std::string();
  }
  while (true) {
    // For "/usr/bin::/bin" the entries are "/usr/bin", an empty one that is skipped, then "/bin".
    const std::size_t fine = percorsoRicerca.find(':');
    const std::string_view cartella = percorsoRicerca.substr(0, fine);
    // An empty entry would mean the working folder: never searched.
    const std::string candidato = std::string(cartella) + "/" + std::string(nome);
    if (!cartella.empty() && Eseguibile(candidato)) {
      return candidato;
    }
    if (fine == std::string_view::npos) {
      return {};
    }
    percorsoRicerca.remove_prefix(fine + 1);
  }
}

EsitoAvvio AvviaStaccato(const std::string& programma, const std::vector<std::string>& argomenti,
                         std::chrono::milliseconds attesa) {
  Argomenti argv(programma, argomenti);
  // For example a wait of 500 ms gives 501 checks, so even a zero wait checks once.
  const long passi = static_cast<long>(attesa.count()) / kPassoAttesaMs + 1;
  const pid_t intermediario = fork();
  if (intermediario == 0) {
    Intermediario(programma, argv.Vettore(), passi);
  }
  if (intermediario < 0) {
    return EsitoAvvio{EsitoAvvio::kNonAvviato};
  }
  return EsitoAvvio{Attendi(intermediario)};
}

std::optional<std::string> LeggiUscita(const std::string& programma,
                                       const std::vector<std::string>& argomenti,
                                       std::chrono::milliseconds attesa) {
  Argomenti argv(programma, argomenti);
  const auto scadenza = std::chrono::steady_clock::now() + attesa;
  int tubo[2];
  // O_CLOEXEC on both ends: the copy dup2 makes on standard output has no such flag, so after
  // execv the program keeps only that one.
  if (pipe2(tubo, O_CLOEXEC) != 0) {
    return std::nullopt;
  }
  const pid_t figlio = fork();
  if (figlio == 0) {
    dup2(tubo[1], STDOUT_FILENO);
    ApriNullo(STDIN_FILENO);
    ApriNullo(STDERR_FILENO);
    Esegui(programma, argv.Vettore());
  }
  // The write end is closed here, so read sees end of file once the child exits.
  close(tubo[1]);
  if (figlio < 0) {
    close(tubo[0]);
    return std::nullopt;
  }
  bool completo = false;
  std::string uscita = LeggiTutto(tubo[0], scadenza, completo);
  close(tubo[0]);
  // The child is killed before waiting, so Attendi cannot block on a program still running or
  // writing.
  if (!completo) {
    kill(figlio, SIGKILL);
  }
  const int codice = Attendi(figlio);
  // Output is returned only when it was read to the end and the program exited with 0.
  if (!completo || codice != 0) {
    return std::nullopt;
  }
  return uscita;
}
