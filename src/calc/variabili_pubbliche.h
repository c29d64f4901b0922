#pragma once

#include <array>
#include <optional>
#include <string>

#include "calc/intero16.h"
#include "calc/progetto.h"
#include "hydraulics/formule.h"

// One result array of the table, indexed by table row 0 … 1005. Every access
// is checked: an index outside the range raises ErroreIndice.
class ArrayRisultati {
 public:
  static constexpr int kUltimoIndice = 1005;

  double& operator()(int indice);
  double operator()(int indice) const;

 private:
  static void ControllaIndice(int indice);
  std::array<double, kUltimoIndice + 1> valori_{};
};

// The inputs from which a table was computed, as entered: what the report
// and the files name above it, whatever has been typed since.
struct IngressiTabella {
  ::Formula Formula = ::Formula::Bazin;
  double Diametro = 0;    // mm
  double CoeffBazin = 0;  // the law's coefficient, Bazin's gamma by default
  double Pendenza = 0;    // m/m
};

// The whole shared state of the program: the inputs as the user entered
// them, the values derived from them, the row cursor and the result arrays.
// Lengths are in metres except the two inputs typed in millimetres.
struct VariabiliPubbliche {
  ::Formula Formula = ::Formula::Bazin;  // the resistance law of the table
  // The chosen law's coefficient as entered (Bazin's γ by default): the name
  // is the one the whole program has always used for the roughness box.
  double CoeffBazin = 0;
  double Diametro = 0;           // mm, as entered
  double Pendenza = 0;           // m/m, as entered
  double PassoAltezza = 0;       // m
  double IncrementoAltezza = 0;  // mm, after the limit to Diametro
  double Raggio = 0;             // m
  double Angolo = 0;             // rad, of the row being computed
  std::string NomeFile;
  Intero16 NumeroPassi;
  Intero16 Riga;                  // the computation's row cursor
  IngressiTabella UltimaTabella;  // of the last completed table

  ArrayRisultati Altezza;          // m
  ArrayRisultati Area;             // m²
  ArrayRisultati ContornoBagnato;  // m
  ArrayRisultati RaggioIdraulico;  // m
  ArrayRisultati CoeffChezy;       // m^½/s
  ArrayRisultati Velocita;         // m/s
  ArrayRisultati Portata;          // m³/s

  // The design check and the sizing of the last computed table, when a
  // design discharge was given for it; the report and the files print it.
  std::optional<Progetto> ProgettoCalcolato;
};

// The one instance of the run.
VariabiliPubbliche& Stato();

// Back to the state at start: every number 0, NomeFile empty.
void AzzeraStato();
