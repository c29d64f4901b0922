#pragma once

#include <QLocale>
#include <QRectF>
#include <QString>

#include "network_report/foglio_profilo.h"
#include "network_report/profilo.h"

class QPainter;

// What the title block says besides the path and the scales.
struct Intestazione {
  QString progetto;
  QString data;  // as the locale writes a short date
};

// Draws the sheet: the title block, the profile over its datums and the
// data band. The painter works in millimetres of the sheet (one unit, one
// mm); only what meets visibile (mm) is drawn, the whole sheet by default.
void DisegnaFoglio(QPainter& pittore, const Profilo& profilo, const Foglio& foglio,
                   const Intestazione& intestazione, const QLocale& locale,
                   const QRectF& visibile = {});

// "Scala orizzontale 1:1000 — verticale 1:100"
QString TestoScale(const Scale& scale);
