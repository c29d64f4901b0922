#pragma once

#include <QLocale>
#include <QString>
#include <filesystem>
#include <string>

#include "network/rete.h"
#include "network/risultati.h"
#include "report/relazione.h"

// The network's report (relazione di calcolo), as a value the calculator's
// writer writes: the title with the project and the date; the parameters
// grouped as the window groups them; the reach table in a landscape section,
// split in flows and pipe, then levels and outcome, each beginning with the
// reach's name and repeating its heading rows on every page; the flags and
// errors reach by reach in sentences; the profile of the main path as a
// picture; page numbers.

struct DatiRelazione {
  QString progetto;
  QString data;  // as the locale writes a short date
  QLocale locale;
};

Relazione ComponiRelazioneRete(const Rete& rete, const RisultatiRete& risultati,
                               const DatiRelazione& dati);

// The report written as a document (.docx) or, for the word processor to
// open it untitled, as a template (.dotx), by the file's extension. The
// Italian message naming the file, or empty when it was written.
std::string ScriviRelazioneRete(const Rete& rete, const RisultatiRete& risultati,
                                const DatiRelazione& dati, const std::filesystem::path& percorso);
