#include "calc/colonne.h"

#include <cmath>

#include "calc/errori.h"
#include "calc/variabili_pubbliche.h"

namespace {

// The depth brought to the whole millimetre (halves up), in centimetres.
double AltezzaCentimetri(double altezza) {
  const double millimetri = Controllato(altezza * 1000, "altezza in mm");
  const double conMezzo = Controllato(millimetri + 0.5, "altezza in mm");
  return std::floor(conMezzo) / 10;
}

}  // namespace

double ValoreColonna(int colonna, int indice) {
  const VariabiliPubbliche& v = Stato();
  switch (colonna) {
    case 1:
      return AltezzaCentimetri(v.Altezza(indice));
    case 2:
      return v.Area(indice);
    case 3:
      return v.ContornoBagnato(indice);
    case 4:
      return v.RaggioIdraulico(indice);
    case 5:
      return Controllato(v.Velocita(indice) * 100, "velocità in cm/s");
    case 6:
      return Controllato(v.Portata(indice) * 1000, "portata in l/s");
    default:
      throw ErroreIndice("colonna inesistente");
  }
}

namespace {

const char* Maschera(int colonna) {
  switch (colonna) {
    case 1:
      return "###0.0";
    case 5:
      return "###0.#0";
    case 6:
      return "#####0.#0";
    default:
      return "##0.###0";
  }
}

}  // namespace

std::string TestoValore(int colonna, int indice, const Separatori& separatori) {
  const double valore = ValoreColonna(colonna, indice);
  return FormattaMaschera(valore, Maschera(colonna), separatori);
}
