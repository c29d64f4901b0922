#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/maschere.h"
#include "report/documento_word.h"

inline const Separatori kItaliano{",", "."};
inline const Separatori kInglese{".", ","};
// The date the test bench's reports carry, so that the samples stay fixed.
inline constexpr const char* kDataProva = "31/12/26";

using Programmi = std::map<std::string, std::string>;  // name → the real program

// A folder of the test, removed with it.
class CartellaProva {
 public:
  CartellaProva();
  ~CartellaProva();
  CartellaProva(const CartellaProva&) = delete;
  CartellaProva& operator=(const CartellaProva&) = delete;
  const std::filesystem::path& percorso() const { return percorso_; }

 private:
  std::filesystem::path percorso_;
};

// The report against the real desktop word processor, with a search path that
// holds only the chosen programs (name → real program, e.g. "soffice" →
// "/bin/true") and a temporary folder of its own.
class BancoReport {
 public:
  explicit BancoReport(const Programmi& programmi = {{"soffice", "/bin/true"}});

  // One click of "Documento Word"; the message it showed, empty for none.
  std::string Esegui(const Separatori& separatori = kItaliano);

  // Every document written so far, in the order written.
  std::vector<std::filesystem::path> Documenti() const;

  const std::filesystem::path& CartellaProgrammi() const { return programmi_.percorso(); }
  const std::filesystem::path& CartellaTemporanea() const { return temporanea_.percorso(); }

 private:
  CartellaProva programmi_;
  CartellaProva temporanea_;
  DocumentiWord documenti_;
};

// A table computed as the window computes it.
void CalcolaStato(double diametro, double incremento, double pendenza = 0.01,
                  double coeffBazin = 0.16);

// Runs prova in a child process, so that what it changes of the process (a
// file size limit, the user) dies with it; the child then ends as a program
// ends, through exit(). Returns the text that prova gave; prova must not
// raise.
std::string NelFiglio(const std::function<std::string()>& prova);
