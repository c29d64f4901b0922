#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "report/cartella_documenti.h"
#include "report/videoscrittura.h"

// Where the desktop's programs are looked for and where documents go.
struct AmbienteDesktop {
  std::string percorsoRicerca;               // like PATH
  std::filesystem::path cartellaTemporanea;  // the run's folder is made inside it
};

// LibreOffice where it is installed: "soffice -n" hands the template to a
// running LibreOffice or starts one, and it becomes a new untitled document.
// Otherwise the desktop's application for Word templates, through xdg-open.
class VideoscritturaDesktop : public Videoscrittura {
 public:
  explicit VideoscritturaDesktop(AmbienteDesktop ambiente);

  std::string Mancante() override;
  void Mostra(const memoria::Documento& documento) override;

 private:
  bool ApplicazioneRegistrata() const;
  void Apri(const std::string& programma, const std::vector<std::string>& argomenti,
            const std::filesystem::path& percorso) const;

  AmbienteDesktop ambiente_;
  CartellaDocumenti cartella_;
};
