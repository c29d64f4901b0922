#pragma once

#include <span>
#include <string>
#include <vector>

#include "network/rete.h"
#include "network/risultati.h"

// The network as the window's tables hold it: every cell as the user typed,
// pasted or imported it, so that a cell that does not read as a number keeps
// its text. Plain values, no Qt: the undo history, the tests and the CSV
// import all work on this.

enum class TabellaFoglio { Pozzetti, Tratti };

// An input column: the field of the project file, the window's heading and
// unit, and whether its text is read as a number.
struct ColonnaIngresso {
  const char* campo;   // "quota_terreno"
  const char* titolo;  // "Quota terreno"
  const char* unita;   // "m"; empty for none
  bool numero;
};

std::span<const ColonnaIngresso> ColonneIngresso(TabellaFoglio tabella);

// The columns both tables share the meaning of.
inline constexpr int kColonnaNome = 0;
inline constexpr int kColonnaMonte = 1;  // in Tratti
inline constexpr int kColonnaValle = 2;  // in Tratti

using RigaFoglio = std::vector<std::string>;  // one text per input column

// The key under which the form holds the coordinate system; the network
// keeps it apart from the design's parameters.
inline constexpr const char* kChiaveEpsg = "epsg";

inline bool operator==(const PuntoTerreno& a, const PuntoTerreno& b) {
  return a.tratto == b.tratto && a.progressiva == b.progressiva && a.quota == b.quota;
}

struct FoglioRete {
  std::vector<RigaFoglio> pozzetti;
  std::vector<RigaFoglio> tratti;
  TestiParametri parametri;
  std::string epsg;
  // The ground sampled along the reaches; the edits keep it true to the
  // tables (terreno_foglio.h).
  std::vector<PuntoTerreno> terreno;
  bool posizioniInMetri = true;  // kept from the project file as it is
  bool operator==(const FoglioRete&) const = default;

  std::vector<RigaFoglio>& Righe(TabellaFoglio tabella) {
    return tabella == TabellaFoglio::Pozzetti ? pozzetti : tratti;
  }
  const std::vector<RigaFoglio>& Righe(TabellaFoglio tabella) const {
    return tabella == TabellaFoglio::Pozzetti ? pozzetti : tratti;
  }
};

// A cell of the tables, or a box of the form (tabella empty, chiave set).
struct PosizioneCella {
  TabellaFoglio tabella = TabellaFoglio::Tratti;
  int riga = -1;
  int colonna = -1;
  bool operator==(const PosizioneCella&) const = default;
  auto operator<=>(const PosizioneCella&) const = default;
};

// A cell whose text does not read whole as a number.
struct CellaErrata {
  PosizioneCella cella;
  std::string testo;
};

// What the window shows after a computation: the core's results, one per
// reach row, its errors, and the cells that do not read.
struct CalcoloFoglio {
  RisultatiRete risultati;
  std::vector<CellaErrata> celleErrate;
  std::vector<std::string> parametriErrati;  // keys whose number does not read
};

// The sentence of a cell's tooltip: what the cell expects.
std::string AttesoDa(TabellaFoglio tabella, int colonna);
// The problem of a bad cell, as the outcome of its reach names it.
std::string ProblemaCella(TabellaFoglio tabella, int colonna, const std::string& testo);

// Whether the text reads whole as a number (an empty text reads as nothing).
bool CellaLeggibile(const std::string& testo);
// Whether the parameter's text is a number (not a list choice).
bool ParametroNumerico(const std::string& chiave);

// The whole design of what the tables show. A reach with a cell that does not
// read, or touching a manhole with one, is not computed: its outcome names
// the cell; the reaches downstream follow as the core makes them.
CalcoloFoglio CalcolaFoglio(const FoglioRete& foglio);

// The network the project file stores: a cell that does not read is stored
// empty.
Rete ReteDi(const FoglioRete& foglio);

// The tables of a network, numbers written in full with the decimal
// separator given.
FoglioRete FoglioDi(const Rete& rete, char separatoreDecimale);

// A number in full, the shortest text that reads back exactly.
std::string TestoNumero(double valore, char separatoreDecimale = '.');

// Names for new rows, "T12" or "P13", none used in the table yet.
std::vector<std::string> NuoviNomi(const std::vector<RigaFoglio>& righe, TabellaFoglio tabella,
                                   int quanti);

// An empty row of the table.
RigaFoglio RigaVuota(TabellaFoglio tabella);
