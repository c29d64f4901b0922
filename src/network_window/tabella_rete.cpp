/*
 * Keeps the name column in view over a scrolling table. Fissa, a second QTableView, shares the
 * model and the selection model, hides every column but 0, and sits over the table's left edge,
 * right of the row numbers. The table's row heights and column-0 width are copied to it, and the
 * two vertical scroll bars follow each other. Keyboard focus stays on the table. Edits of column 0
 * are sent into Fissa, and a context menu from either view comes out as one MenuContestuale
 * signal. Columns are hidden again after each model reset.
 */
#include "network_window/tabella_rete.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>

// The frozen column's view; it lends its editing to the table below.
class TabellaRete::Fissa : public QTableView {
 public:
  using QTableView::QTableView;
  // Makes the protected QTableView::edit reachable so the table can open an editor in the frozen
  // view.
  bool Modifica(const QModelIndex& indice, EditTrigger causa, QEvent* evento) {
    return QTableView::edit(indice, causa, evento);
  }
};

TabellaRete::TabellaRete(QWidget* genitore) : QTableView(genitore), fissa_(new Fissa(this)) {
  // With no focus, the keys keep going to the table under it.
  fissa_->setFocusPolicy(Qt::NoFocus);
  fissa_->verticalHeader()->hide();
  // Its width is set only from the table's column 0, through the connection below.
  fissa_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fissa_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fissa_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fissa_->setStyleSheet("QTableView { border: none; }");
  // The name's column has the table's menu: its position is in its own
  // viewport, as the table's is.
  fissa_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Mapped from the frozen view's own viewport, like the table's position in contextMenuEvent.
  connect(fissa_, &QWidget::customContextMenuRequested, this, [this](const QPoint& posizione) {
    emit MenuContestuale(fissa_->indexAt(posizione), fissa_->viewport()->mapToGlobal(posizione));
  });
  // The overlay paints over the table's cells.
  viewport()->stackUnder(fissa_);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  // Both vertical modes are per pixel, so a scroll value means the same offset in each view when
  // they are synced.
  fissa_->setVerticalScrollMode(ScrollPerPixel);
  setWordWrap(false);
  fissa_->setWordWrap(false);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int sezione, int, int larghezza) {
            // Only column 0 is mirrored; the other columns are hidden in the frozen view.
            if (sezione == 0) {
              fissa_->setColumnWidth(0, larghezza);
              AggiornaGeometria();
            }
          });
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int sezione, int, int altezza) { fissa_->setRowHeight(sezione, altezza); });
  // The two bars follow each other. setValue with an unchanged value emits nothing, which stops
  // the loop.
  connect(fissa_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fissa_->verticalScrollBar(),
          &QAbstractSlider::setValue);
}

QTableView* TabellaRete::ColonnaFissa() const {
  return fissa_;
}

void TabellaRete::setModel(QAbstractItemModel* modello) {
  QTableView::setModel(modello);
  fissa_->setModel(modello);
  // A selection made in either view is the same selection.
  fissa_->setSelectionModel(selectionModel());
  // Each view its own delegate: an editor belongs to the view that opened it.
  setItemDelegate(new QStyledItemDelegate(this));
  fissa_->setItemDelegate(new QStyledItemDelegate(fissa_));
  // After a name is typed on top, the keys go back to the table.
  connect(fissa_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this] { setFocus(); });
  // A reset can change the column count, so the hiding is redone.
  connect(modello, &QAbstractItemModel::modelReset, this, &TabellaRete::NascondiColonne);
  NascondiColonne();
  fissa_->show();
}

void TabellaRete::ImpostaAltezzaRighe(int altezza) {
  verticalHeader()->setDefaultSectionSize(altezza);
  fissa_->verticalHeader()->setDefaultSectionSize(altezza);
}

void TabellaRete::NascondiColonne() {
  for (int colonna = 1; colonna < model()->columnCount(); ++colonna) {
    fissa_->setColumnHidden(colonna, true);
  }
  // Copied once here; later resizes arrive through sectionResized.
  fissa_->setColumnWidth(0, columnWidth(0));
  AggiornaGeometria();
}

void TabellaRete::resizeEvent(QResizeEvent* evento) {
  QTableView::resizeEvent(evento);
  AggiornaGeometria();
}

void TabellaRete::updateGeometries() {
  QTableView::updateGeometries();
  AggiornaGeometria();  // the row numbers widen as rows come
}

void TabellaRete::AggiornaGeometria() {
  // Placed right of the row numbers and inside the frame. Its height includes the header, so its
  // own header covers the table's.
  fissa_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                      viewport()->height() + horizontalHeader()->height());
}

// Moving left brings the cell out from under the frozen column.
QModelIndex TabellaRete::moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) {
  const QModelIndex corrente = QTableView::moveCursor(azione, modificatori);
  // visualRect is in viewport coordinates. If after a left move the cell starts at x=30 under a
  // frozen column 100 wide, the bar goes back 70 so the cell starts just right of it.
  if (azione == MoveLeft && corrente.column() > 0 &&
      visualRect(corrente).topLeft().x() < fissa_->columnWidth(0)) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                    visualRect(corrente).topLeft().x() - fissa_->columnWidth(0));
  }
  return corrente;
}

void TabellaRete::scrollTo(const QModelIndex& indice, ScrollHint suggerimento) {
  // Column 0 always shows in the frozen view, so asking for it scrolls nothing, in either
  // direction.
  if (indice.column() > 0) {
    QTableView::scrollTo(indice, suggerimento);
  }
}

bool TabellaRete::edit(const QModelIndex& indice, EditTrigger causa, QEvent* evento) {
  if (indice.isValid() && indice.column() == 0) {
    // The view's edit checks the cause against its own triggers, so the frozen view gets the
    // table's before editing.
    fissa_->setEditTriggers(editTriggers());
    return fissa_->Modifica(indice, causa, evento);
  }
  return QTableView::edit(indice, causa, evento);
}

void TabellaRete::contextMenuEvent(QContextMenuEvent* evento) {
  // The table's own menu, in its viewport coordinates.
  emit MenuContestuale(indexAt(evento->pos()), evento->globalPos());
}
