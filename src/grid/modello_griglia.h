#pragma once

#include <QAbstractTableModel>

#include "grid/celle_griglia.h"

// Shows the cell store in a QTableView: the two fixed heading rows as the
// two-line texts of the horizontal header and the fixed label column as the
// vertical header, so they stay in view while the body scrolls.
class ModelloGriglia : public QAbstractTableModel, private OsservatoreGriglia {
  Q_OBJECT

 public:
  ModelloGriglia(CelleGriglia& celle, QObject* genitore);
  ~ModelloGriglia() override;

  int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
  int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
  QVariant data(const QModelIndex& indice, int ruolo) const override;
  QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

 private:
  void RigheInCambio(int vecchie, int nuove) override;
  void RigheCambiate() override;
  void CellaCambiata(int riga, int colonna) override;

  CelleGriglia& celle_;
  bool aggiunge_ = false;  // between RigheInCambio and RigheCambiate: rows added, not removed
};
