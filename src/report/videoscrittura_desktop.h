#pragma once

#include <QString>
#include <filesystem>
#include <string>

// The desktop's word processor, found in a search path written like PATH:
// LibreOffice where it is installed, as "soffice -n", which hands the
// template to a running LibreOffice or starts one, and it becomes a new
// untitled document; otherwise the desktop's application for Word
// templates, through xdg-open.
class VideoscritturaDesktop {
 public:
  explicit VideoscritturaDesktop(std::string percorsoRicerca)
      : percorsoRicerca_(std::move(percorsoRicerca)) {}

  // Empty when documents can be shown; otherwise, for the user, what is
  // missing.
  std::string Mancante() const;

  // Hands a written document to the word processor, started on its own so
  // that it outlives this program, waiting up to a second to see that it
  // starts. Empty when it did; otherwise, for the user, what went wrong and
  // where the document is.
  std::string Apri(const std::filesystem::path& documento) const;

 private:
  QString Trova(const char* nome) const;  // the program's path, or empty
  bool ApplicazioneRegistrata() const;

  std::string percorsoRicerca_;
};
