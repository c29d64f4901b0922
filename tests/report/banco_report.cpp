#include "banco_report.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "calc/tabella.h"
#include "calc/variabili_pubbliche.h"

namespace fs = std::filesystem;

CartellaProva::CartellaProva() {
  std::string modello = (fs::temp_directory_path() / "zezu-prova-XXXXXX").string();
  if (mkdtemp(modello.data()) == nullptr) {
    throw std::runtime_error("mkdtemp");
  }
  percorso_ = modello;
}

CartellaProva::~CartellaProva() {
  std::error_code errore;
  fs::remove_all(percorso_, errore);
}

BancoReport::BancoReport(const Programmi& programmi)
    : documenti_(AmbienteDesktop{programmi_.percorso().string(), temporanea_.percorso(),
                                 [] { return std::string(kDataProva); }}) {
  for (const auto& [nome, programma] : programmi) {
    fs::create_symlink(programma, programmi_.percorso() / nome);
  }
}

std::string BancoReport::Esegui(const Separatori& separatori) {
  return documenti_.Scrivi(separatori);
}

std::vector<fs::path> BancoReport::Documenti() const {
  std::vector<fs::path> documenti;
  for (const auto& voce : fs::recursive_directory_iterator(temporanea_.percorso())) {
    if (voce.path().extension() == ".dotx") {
      documenti.push_back(voce.path());
    }
  }
  std::sort(documenti.begin(), documenti.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) < fs::last_write_time(b) ||
           (fs::last_write_time(a) == fs::last_write_time(b) && a < b);
  });
  return documenti;
}

void CalcolaStato(double diametro, double incremento, double pendenza, double coeffBazin) {
  AzzeraStato();
  VariabiliPubbliche& v = Stato();
  v.Diametro = diametro;
  v.IncrementoAltezza = incremento;
  v.Pendenza = pendenza;
  v.CoeffBazin = coeffBazin;
  CalcolaTabella([] {});
}

std::string NelFiglio(const std::function<std::string()>& prova) {
  int tubo[2];
  if (pipe(tubo) != 0) {
    ADD_FAILURE() << "pipe";
    return {};
  }
  const pid_t figlio = fork();
  if (figlio == 0) {
    close(tubo[0]);
    const std::string testo = prova();
    const bool scritto =
        write(tubo[1], testo.data(), testo.size()) == static_cast<ssize_t>(testo.size());
    std::exit(scritto ? 0 : 1);
  }
  close(tubo[1]);
  std::string testo;
  char blocco[4096];
  for (ssize_t letti; (letti = read(tubo[0], blocco, sizeof blocco)) > 0;) {
    testo.append(blocco, static_cast<std::size_t>(letti));
  }
  close(tubo[0]);
  int stato = 0;
  waitpid(figlio, &stato, 0);
  EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << "the child failed";
  return testo;
}
