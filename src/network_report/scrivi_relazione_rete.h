#pragma once

#include <QLocale>
#include <QString>
#include <filesystem>
#include <string>

#include "network/rete.h"
#include "network/risultati.h"

// Writing the network's report, apart from the report's value types, which
// the window has no need of.

struct DatiRelazione {
  QString progetto;
  QString data;  // as the locale writes a short date
  QLocale locale;
};

// The report written as a document (.docx) or, for the word processor to
// open it untitled, as a template (.dotx), by the file's extension. The
// Italian message naming the file, or empty when it was written.
std::string ScriviRelazioneRete(const Rete& rete, const RisultatiRete& risultati,
                                const DatiRelazione& dati, const std::filesystem::path& percorso);
