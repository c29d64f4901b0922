#pragma once

#include <QImage>
#include <QLocale>
#include <filesystem>
#include <string>

#include "network_report/disegno_profilo.h"
#include "network_report/foglio_profilo.h"
#include "network_report/profilo.h"

// The profile's sheet written to a file at true scale: a length measured on
// the paper, at the scale, gives the real length. Each returns the Italian
// message for the user, naming the file, or empty when it was written; a
// failed write leaves no file.

struct DisegnoProfilo {
  Profilo profilo;
  Scale scale;
  Intestazione intestazione;
  QLocale locale;
};

std::string EsportaPdf(const DisegnoProfilo& disegno, const std::filesystem::path& percorso);
std::string EsportaSvg(const DisegnoProfilo& disegno, const std::filesystem::path& percorso);
// For CAD, in metres at 1:1 horizontally; levels times the exaggeration.
std::string EsportaDxf(const DisegnoProfilo& disegno, const std::filesystem::path& percorso);
// By the file's extension: .pdf, .svg or .dxf.
std::string EsportaProfilo(const DisegnoProfilo& disegno, const std::filesystem::path& percorso);

// The whole sheet as a picture, at most larghezzaMassima pixels wide and at
// most punti dots per inch.
QImage ImmagineProfilo(const DisegnoProfilo& disegno, int larghezzaMassima, double punti);
