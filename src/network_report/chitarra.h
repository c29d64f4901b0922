#pragma once

#include <QLocale>
#include <QString>
#include <vector>

#include "network_report/profilo.h"

// The texts of the data band (chitarra), row by row in the order of
// RigheChitarra(): at each manhole for the manholes' rows, at the middle of
// each reach for the reaches' rows. Numbers in the locale's format.

struct CellaChitarra {
  double progressiva = 0;      // m along the path, where the text is centred
  std::vector<QString> righe;  // one line each; two inverts at a drop
};

std::vector<std::vector<CellaChitarra>> CelleChitarra(const Profilo& profilo,
                                                      const QLocale& locale);

// A level or a length as the band and the drawing write it: two decimals.
QString TestoMetri(double metri, const QLocale& locale);
