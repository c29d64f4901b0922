#pragma once

#include <QStringList>

#include "calc/valore_numerico.h"

class QWidget;

// What the window says of an input box whose text is not used as typed: a
// warning frame, and a tooltip saying what was used instead.

// The numeric reading of a box's text.
LetturaNumerica LetturaTesto(const QString& testo);

// The note for a reading that stopped early ("letto: 1000"); none when the
// whole text was read.
QStringList NoteLettura(const LetturaNumerica& lettura);

// The note for an increment lowered to the diameter (mm).
QString NotaIncrementoLimitato(double diametro);

// Frames the box and sets its tooltip when there are notes; takes both away
// when there are none. Does nothing when the box already shows these notes.
void SegnalaCasella(QWidget* casella, const QStringList& note);

// Whether the box carries the warning frame now.
bool CasellaSegnalata(const QWidget* casella);
