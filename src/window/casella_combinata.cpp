#include "window/casella_combinata.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

CasellaCombinata::CasellaCombinata(QWidget* genitore) : QComboBox(genitore) {
  setEditable(true);
  // Typed text is a value, not a new list item, and is never completed.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  view()->setTextElideMode(Qt::ElideNone);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
    posizione_ = -1;
    emit Change();
  });
  connect(this, &QComboBox::activated, this, [this](int posizione) {
    posizione_ = posizione;
    MostraInizio();
    emit Click();
  });
}

void CasellaCombinata::SetListIndex(int posizione) {
  {
    const QSignalBlocker blocco(this);
    setCurrentIndex(posizione);
    // setCurrentIndex leaves typed text alone when the index does not change.
    setEditText(posizione >= 0 ? itemText(posizione) : QString());
    MostraInizio();
  }
  posizione_ = posizione;
  emit Click();
}

void CasellaCombinata::AddItem(const QString& testo) {
  const QSignalBlocker blocco(this);
  const QString testoCampo = currentText();
  const int corrente = currentIndex();
  addItem(testo);
  // QComboBox selects the first item added to an empty list; undo that.
  if (currentIndex() != corrente) {
    setCurrentIndex(corrente);
    setEditText(testoCampo);
  }
}

void CasellaCombinata::Clear() {
  const QSignalBlocker blocco(this);
  clear();
  setEditText(QString());
  posizione_ = -1;
}

// The list is sized by the box's font, but drawn in the menu's: it is
// widened here to the widest item as the list draws it, within the screen.
void CasellaCombinata::showPopup() {
  QComboBox::showPopup();
  QWidget* lista = view()->window();
  int larghezza = 0;
  for (int i = 0; i < count(); ++i) {
    larghezza = std::max(larghezza, view()->sizeHintForIndex(model()->index(i, 0)).width());
  }
  const int margini = lista->width() - view()->viewport()->width();
  const int voluta = larghezza + margini + view()->verticalScrollBar()->sizeHint().width();
  const QRect schermo = lista->screen()->availableGeometry();
  const int nuova = std::min(std::max(lista->width(), voluta), schermo.width());
  if (nuova != lista->width()) {
    const int sinistra = std::clamp(lista->x(), schermo.left(), schermo.right() + 1 - nuova);
    lista->setGeometry(sinistra, lista->y(), nuova, lista->height());
  }
}

// Tab selects the whole text, which scrolls to its end: select it from the
// end back to the start instead, so the value stays in sight.
void CasellaCombinata::focusInEvent(QFocusEvent* evento) {
  QComboBox::focusInEvent(evento);
  QLineEdit* campo = lineEdit();
  if (campo->hasSelectedText() && campo->selectedText() == campo->text()) {
    campo->setSelection(static_cast<int>(campo->text().size()),
                        -static_cast<int>(campo->text().size()));
  }
}

void CasellaCombinata::MostraInizio() {
  lineEdit()->setCursorPosition(0);
}
