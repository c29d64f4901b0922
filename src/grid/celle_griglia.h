#pragma once

#include <string>
#include <vector>

#include "calc/errori.h"
#include "calc/intero16.h"

// A failed grid access: a cell or a row count that the grid does not have.
class ErroreGriglia : public ErroreEsecuzione {
 public:
  using ErroreEsecuzione::ErroreEsecuzione;
};

// Told of every change of the cell store, so that a view can follow it.
class OsservatoreGriglia {
 public:
  virtual ~OsservatoreGriglia() = default;
  virtual void RigheInCambio(int vecchie, int nuove) = 0;  // before the count changes
  virtual void RigheCambiate() = 0;                        // after it has changed
  virtual void CellaCambiata(int riga, int colonna) = 0;
};

// The texts of the results grid: Cols columns (0 the fixed label column) and
// Rows rows (0 and 1 the fixed heading rows), written through one linear
// index row × Cols + column.
class CelleGriglia {
 public:
  static constexpr int kColonne = 7;
  static constexpr int kRigheIniziali = 3;
  static constexpr int kRigheFisse = 2;

  CelleGriglia();

  Intero16 Cols() const { return kColonne; }
  int Rows() const { return righe_; }

  // Rows 0 … righe - 1 exist afterwards: growing adds empty rows at the
  // bottom, shrinking drops the bottom rows with their texts.
  void SetRows(Intero16 righe);

  // The text of the cell at row indice / Cols, column indice % Cols, which must exist.
  void SetTextArray(Intero16 indice, const std::string& testo);

  const std::string& Testo(int riga, int colonna) const;

  void ImpostaOsservatore(OsservatoreGriglia* osservatore) { osservatore_ = osservatore; }

 private:
  int righe_ = kRigheIniziali;
  std::vector<std::string> testi_;
  OsservatoreGriglia* osservatore_ = nullptr;
};
