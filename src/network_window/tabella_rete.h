#pragma once

#include <QTableView>

// A table of the network window whose first column, the name, stays in view
// while the others scroll, as in Qt's frozen-column example: a second view
// over the same model and selection shows only that column, on top.
class TabellaRete : public QTableView {
  Q_OBJECT

 public:
  explicit TabellaRete(QWidget* genitore = nullptr);
  void setModel(QAbstractItemModel* modello) override;

  // The view that shows the name's column.
  QTableView* ColonnaFissa() const;
  // The rows' height, the same in the frozen column.
  void ImpostaAltezzaRighe(int altezza);
  void scrollTo(const QModelIndex& indice, ScrollHint suggerimento = EnsureVisible) override;

 signals:
  void MenuContestuale(const QModelIndex& indice, const QPoint& globale);

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void updateGeometries() override;
  QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override;
  // The name's cell is edited on top, where it shows.
  bool edit(const QModelIndex& indice, EditTrigger causa, QEvent* evento) override;
  void contextMenuEvent(QContextMenuEvent* evento) override;

 private:
  class Fissa;
  void NascondiColonne();
  void AggiornaGeometria();

  Fissa* fissa_;
};
