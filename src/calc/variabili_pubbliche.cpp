#include "calc/variabili_pubbliche.h"

#include "calc/errori.h"

void ArrayRisultati::ControllaIndice(int indice) {
  if (indice < 0 || indice > kUltimoIndice) {
    throw ErroreIndice("indice fuori dall'intervallo 0 … 1005");
  }
}

double& ArrayRisultati::operator()(int indice) {
  ControllaIndice(indice);
  return valori_[static_cast<std::size_t>(indice)];
}

double ArrayRisultati::operator()(int indice) const {
  ControllaIndice(indice);
  return valori_[static_cast<std::size_t>(indice)];
}

VariabiliPubbliche& Stato() {
  static VariabiliPubbliche istanza;
  return istanza;
}

void AzzeraStato() {
  Stato() = VariabiliPubbliche{};
}
