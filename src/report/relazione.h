#pragma once

#include <string>
#include <variant>
#include <vector>

#include "calc/maschere.h"

// The report as a plain value: its paragraphs and tables in the order they
// stand in the document, each with its texts, fonts and alignment. The
// writer (scrittura_dotx) turns it into the word processor's file.

struct Carattere {
  std::string nome;
  float punti = 0;
};

enum class Allineamento { Sinistra, Centro };

struct Paragrafo {
  std::string testo;  // one line; empty for an empty line
  Carattere carattere;
  Allineamento allineamento = Allineamento::Sinistra;
};

// A table with a thin border around every cell. Every row holds one text per
// column, one paragraph each; the first righeIntestazione rows are repeated
// at the top of every page the table runs onto. The alignment places the
// table on the page and its texts in their cells.
struct Tabella {
  std::vector<std::vector<std::string>> righe;
  int righeIntestazione = 0;
  std::vector<double> larghezzeCm;  // one per column
  Carattere carattereIntestazione;
  Carattere carattereCorpo;
  Allineamento allineamento = Allineamento::Centro;
  // The padding of a cell on its left and right: Word's default, or less
  // for a wide table of numbers.
  double margineCellaCm = 0.19;
};

// A picture in its own centred paragraph, as PNG bytes, at a width on the
// page; its height keeps the proportions of its pixels.
struct Immagine {
  std::string png;
  int larghezzaPx = 0;
  int altezzaPx = 0;
  double larghezzaCm = 0;
  std::string descrizione;  // the alternative text
};

enum class Orientamento { Verticale, Orizzontale };

// A new section, on a new page, from here on: an A4 page in this
// orientation. The report starts in a portrait section.
struct Sezione {
  Orientamento orientamento = Orientamento::Verticale;
};

using Blocco = std::variant<Paragrafo, Tabella, Immagine, Sezione>;

// The line at the foot of every page: the report's date, then "Pagina N di
// M", the word processor counting the pages.
struct PiePagina {
  std::string data;  // in the locale's short format; the caller sets it
  Carattere carattere;
};

struct Relazione {
  std::vector<Blocco> corpo;
  PiePagina piede;
};

// The report of the last computed table: the heading lines that name the
// pipe and the law, an empty line, the depth table, then under their titles
// the tables of maximum velocity and of maximum discharge, and, when a design
// discharge was given, the table of the design check and the sizing. Reads the calculation state
// and changes nothing in it; a state that no computation leaves (an index
// outside the arrays, a value that cannot be scaled or written) raises
// ErroreEsecuzione.
Relazione ComponiRelazione(const Separatori& separatori);
