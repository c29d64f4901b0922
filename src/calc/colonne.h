#pragma once

#include <array>
#include <string>

#include "calc/maschere.h"
#include "calc/variabili_pubbliche.h"

// What every view of the table shows of it (the grid, the report, the text
// and CSV files, the chart), defined once: the value columns, the two rows
// of the maxima and the heading lines. Where two views deliberately differ,
// both texts stand in the same row.

// One value column.
struct Colonna {
  const char* nome;             // the quantity in words, as the chart names it
  const char* titoloGriglia;    // heading of the grid and the files
  const char* titoloRelazione;  // heading of the report
  const char* unita;
  ArrayRisultati VariabiliPubbliche::*memorizzato;  // the result array, in SI units
  double (*scala)(double memorizzato);              // a stored value in the shown unit
  const char* maschera;                             // grid and report
  const char* mascheraFile;                         // text file
};

// 1 depth (cm, to the millimetre), 2 area (m²), 3 wetted perimeter (m),
// 4 hydraulic radius (m), 5 velocity (cm/s), 6 discharge (l/s).
inline constexpr int kColonneValori = 6;

// Column colonna, 1 … 6.
const Colonna& DescrizioneColonna(int colonna);

// The value of column colonna (1 … 6) for array index indice: the stored
// value scaled to its unit. An index outside the arrays or a fault in the
// scaling raises.
double ValoreColonna(int colonna, int indice);

// That value as text, written with the column's mask.
std::string TestoValore(int colonna, int indice, const Separatori& separatori);

// The rows of maximum velocity and maximum discharge, stored behind the
// depth series at array index NumeroPassi + scarto.
struct RigaMassimo {
  int scarto;
  const char* etichetta;        // the grid's label column and the chart
  const char* etichettaFile;    // the files' label column
  const char* titoloRelazione;  // the report's title above its one-row table
};

inline constexpr std::array<RigaMassimo, 2> kRigheMassimi = {{
    {1, "Max V", "massima velocità", "Massima velocità:"},
    {2, "Max Q", "massima portata", "Massima portata:"},
}};
inline constexpr const RigaMassimo& kVelocitaMassima = kRigheMassimi[0];
inline constexpr const RigaMassimo& kPortataMassima = kRigheMassimi[1];

// One line naming the pipe above the table: a title and the value it names,
// written with a mask; the report and the text file each have their own.
// The masks are widened where they would round what was typed
// (MascheraEsatta).
struct LineaIntestazione {
  std::string titoloRelazione;
  std::string mascheraRelazione;
  std::string titoloFile;
  std::string mascheraFile;
  double valore;
};

// The diameter, the roughness coefficient and the slope from which the last
// completed table was computed.
std::array<LineaIntestazione, 3> LineeIntestazione();
