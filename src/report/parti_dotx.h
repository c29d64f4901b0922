#pragma once

#include <QByteArray>

#include "report/relazione.h"

// The XML parts of a word-processing template package.
namespace dotx {

QByteArray TipiContenuto();
QByteArray RelazioniPacchetto();
QByteArray RelazioniDocumento();
QByteArray Stili();
QByteArray CorpoDocumento(const Relazione& relazione);

}  // namespace dotx
