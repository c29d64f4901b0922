#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the project file's and the command line's tests share: a folder of
// their own, a file's bytes, and a program run as a process.

class CartellaProva {
 public:
  CartellaProva();
  ~CartellaProva();
  CartellaProva(const CartellaProva&) = delete;
  CartellaProva& operator=(const CartellaProva&) = delete;

  std::string operator/(const std::string& nome) const { return (percorso_ / nome).string(); }
  const std::filesystem::path& Percorso() const { return percorso_; }
  // The names of the files it holds, sorted.
  std::vector<std::string> Contenuto() const;

 private:
  std::filesystem::path percorso_;
};

std::string LeggiFile(const std::string& percorso);
void ScriviFile(const std::string& percorso, const std::string& contenuto);

struct EsitoProcesso {
  int codice = -1;
  std::string uscita;  // stdout
  std::string errori;  // stderr
};

// Runs a shell command line, capturing both streams.
EsitoProcesso Esegui(const std::string& comando);

// A text quoted for the shell.
std::string PerShell(const std::string& testo);

// zezu-rete run with these arguments, under the C locale unless told.
EsitoProcesso ZezuRete(const std::string& argomenti, const std::string& ambiente = "LC_ALL=C");

// A text's lines, without their ends.
std::vector<std::string> Righe(const std::string& testo);

// The Italian locale (decimal comma) the build generates for the tests: the
// environment that selects it for a process, and a guard that sets it for
// this one (C and C++ locales) while alive. Ok() is false when it could not.
std::string AmbienteItaliano();

class LocaleItaliano {
 public:
  LocaleItaliano();
  ~LocaleItaliano();
  LocaleItaliano(const LocaleItaliano&) = delete;
  LocaleItaliano& operator=(const LocaleItaliano&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};
