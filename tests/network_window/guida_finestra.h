#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <string>

#include "network_window/foglio_rete.h"

class FinestraRete;
class QTableView;
class QWidget;

// What the widget tests of the network window share: keys typed into cells
// as a user types them, the dialogs answered, and a small network.

// Types the text into the cell and presses Return, as a user does: the
// first key opens the cell's editor.
void DigitaCella(QTableView* vista, int riga, int colonna, const QString& testo);

// A key on the widget, its window active, as on a desktop.
void Tasto(QWidget* widget, Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier);

// Puts the text on the clipboard and presses Ctrl+V on the cell.
void IncollaIn(QTableView* vista, int riga, int colonna, const QString& testo);

// Presses the button of the next modal dialog (its text without '&'), once
// it shows; what the dialog said goes into *testo when given.
void Rispondi(const QString& bottone, QString* testo = nullptr);

// A small mixed network by corrivazione: a head reach on each side of a
// junction, then one reach to the outlet, as tab-separated rows for pasting.
extern const char* const kPozzettiDiProva;
extern const char* const kTrattiDiProva;

// The same network read by the test itself, numbers with the point.
FoglioRete FoglioDiProva();

// Types the rain curve into the form, as a mixed network needs.
void ScriviPioggia(FinestraRete& finestra);

// The text a cell of the reaches' table shows, by its result column's name.
QString RisultatoMostrato(const FinestraRete& finestra, int riga, const char* colonna);
