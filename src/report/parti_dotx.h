#pragma once

#include <QByteArray>

#include "report/documento_memoria.h"

// The XML parts of a word-processing template package.
namespace dotx {

QByteArray TipiContenuto();
QByteArray RelazioniPacchetto();
QByteArray RelazioniDocumento();
QByteArray Stili(const memoria::Documento& documento);
QByteArray CorpoDocumento(const memoria::Documento& documento);

}  // namespace dotx
