#include "banco_report.h"

#include <stdlib.h>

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
    : documenti_(AmbienteDesktop{programmi_.percorso().string(), temporanea_.percorso()}) {
  for (const auto& [nome, programma] : programmi) {
    fs::create_symlink(programma, programmi_.percorso() / nome);
  }
}

std::vector<std::string> BancoReport::Esegui(const Separatori& separatori) {
  const std::string messaggio = documenti_.Scrivi(separatori);
  return messaggio.empty() ? std::vector<std::string>{} : std::vector<std::string>{messaggio};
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
