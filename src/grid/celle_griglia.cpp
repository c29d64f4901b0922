#include "grid/celle_griglia.h"

CelleGriglia::CelleGriglia() : testi_(static_cast<std::size_t>(kRigheIniziali * kColonne)) {}

void CelleGriglia::SetRows(Intero16 righe) {
  if (righe < kRigheFisse) {
    throw ErroreGriglia("numero di righe non valido");
  }
  if (righe == righe_) {
    return;
  }
  if (osservatore_ != nullptr) {
    osservatore_->RigheInCambio(righe_, righe);
  }
  testi_.resize(static_cast<std::size_t>(righe * kColonne));
  if (righe > righe_) {
    // Rows added at the bottom start empty, whatever an earlier, longer grid held.
    std::fill(testi_.begin() + righe_ * kColonne, testi_.end(), std::string());
  }
  righe_ = righe;
  if (osservatore_ != nullptr) {
    osservatore_->RigheCambiate();
  }
}

void CelleGriglia::SetTextArray(Intero16 indice, const std::string& testo) {
  if (indice < 0 || indice >= righe_ * kColonne) {
    throw ErroreGriglia("cella inesistente");
  }
  std::string& cella = testi_[static_cast<std::size_t>(static_cast<int>(indice))];
  // An unchanged text needs no redrawing: a heading written twice never flickers.
  if (cella == testo) {
    return;
  }
  cella = testo;
  if (osservatore_ != nullptr) {
    osservatore_->CellaCambiata(indice / kColonne, indice % kColonne);
  }
}

const std::string& CelleGriglia::Testo(int riga, int colonna) const {
  if (riga < 0 || riga >= righe_ || colonna < 0 || colonna >= kColonne) {
    throw ErroreGriglia("cella inesistente");
  }
  return testi_[static_cast<std::size_t>(riga * kColonne + colonna)];
}
