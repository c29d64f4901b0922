#pragma once

#include <QByteArray>
#include <QString>

#include "calc/maschere.h"

class QWidget;

// Writes contenuto to percorso through a temporary file renamed into place,
// so that a half-written file never stands under the user's name. Returns
// the error's description, empty on success.
QString ScriviFileSicuro(const QString& percorso, const QByteArray& contenuto);

// Asks where to write the current table (the standard save dialog, proposing
// nomeFile plus ".txt" in the user's Documents folder, or in the home folder
// where there is none) and writes it as
// plain text or as CSV; a failure is told in a message box.
void ScriviTabellaSuFile(QWidget* finestra, const QString& nomeFile, const Separatori& separatori);
