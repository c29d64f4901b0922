#pragma once

#include <QLocale>
#include <string>
#include <vector>

#include "network/rete.h"

// The project's parameters as the report lists them: grouped as the
// window's form groups them, each with its unit and where its value comes
// from. Kept apart from the report's value, whose text alignment shares a
// name with the network's alignment at manholes.

struct RigaParametro {
  std::string nome;    // "Dotazione idrica"
  std::string valore;  // in the locale's format; "—" for none
  std::string unita;   // "l/(ab·g)"
  std::string fonte;   // the source or the note, e.g. "predefinito"
};

struct GruppoParametri {
  std::string titolo;  // "Pioggia"
  std::vector<RigaParametro> righe;
};

struct ParametriRelazione {
  std::vector<GruppoParametri> gruppi;
  std::string errore;  // the parameters' problem, when they do not read; then no groups
};

ParametriRelazione RigheParametri(const TestiParametri& testi, const QLocale& locale);
