#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "calc/maschere.h"
#include "report/cartella_documenti.h"
#include "report/videoscrittura_desktop.h"

// Where the desktop's programs are looked for, where documents go, and the
// date the reports carry.
struct AmbienteDesktop {
  std::string percorsoRicerca;               // like PATH
  std::filesystem::path cartellaTemporanea;  // the run's folder is made inside it
  // Today's date as the footer shows it; none for the system's date in the
  // locale's short format. Tests set a fixed one.
  std::function<std::string()> dataOdierna;
};

// The reports of one run: each click writes the report of the last computed
// table as a new document in the run's folder and hands it to the word
// processor, which shows it untitled and unsaved.
class DocumentiWord {
 public:
  explicit DocumentiWord(const AmbienteDesktop& ambiente)
      : videoscrittura_(ambiente.percorsoRicerca),
        cartella_(ambiente.cartellaTemporanea),
        dataOdierna_(ambiente.dataOdierna) {}

  // One report. Empty when the word processor has it; otherwise the one
  // message for the user: what is missing, or what went wrong, naming the
  // document when it was written.
  std::string Scrivi(const Separatori& separatori);

 private:
  VideoscritturaDesktop videoscrittura_;
  CartellaDocumenti cartella_;
  std::function<std::string()> dataOdierna_;
  int scritti_ = 0;
};

// The report of the button "Documento Word", with the PATH and the temporary
// folder of the environment.
std::string DocumentoWord(const Separatori& separatori);

// Removes the report's temporary documents that the word processor has had
// time to read, those of earlier runs included. Call at start-up and at exit.
void PulisciDocumentiWord();
