#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

// Window geometry is laid out in twips, 1/1440 inch, converted at the
// screen's resolution.
inline constexpr int kTwipsPerPollice = 1440;

int TwipsInPixel(int twips, double puntiPerPollice);

// A rectangle given in twips, in pixels for the screen the widget is on.
QRect RettangoloTwips(const QWidget& riferimento, int sinistra, int alto, int larghezza,
                      int altezza);

// The window's fonts: Arial for labels, MS Sans Serif for input boxes and the
// grid (fontconfig's substitutes where they are missing).
inline constexpr const char* kCarattereEtichette = "Arial";
inline constexpr double kPuntiEtichette = 10.2;
inline constexpr const char* kCarattereCaselle = "MS Sans Serif";
inline constexpr double kPuntiCaselle = 9.6;

// A font by name and size in points, regular weight; fontconfig supplies a
// substitute where the named font is missing.
QFont Carattere(const QString& nome, double punti);

// The program's message box: the text, one OK button, no icon, the
// program's default title. Returns when the user closes it.
void MostraMessaggio(QWidget* genitore, const QString& testo);
