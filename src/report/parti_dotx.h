#pragma once

#include <QByteArray>

#include "report/relazione.h"

// The XML parts of a word-processing template package.
namespace dotx {

// A template opens untitled; a document opens as itself.
enum class Pacchetto { Modello, Documento };

QByteArray TipiContenuto(const Relazione& relazione = {}, Pacchetto pacchetto = Pacchetto::Modello);
QByteArray RelazioniPacchetto();
QByteArray RelazioniDocumento(const Relazione& relazione = {});
QByteArray Stili();
QByteArray CorpoDocumento(const Relazione& relazione);
// The footer on every page: the date, then "Pagina N di M" at the right
// margin, N and M as the word processor's PAGE and NUMPAGES fields.
QByteArray PiePagina(const struct PiePagina& piede);

}  // namespace dotx
