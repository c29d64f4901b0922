#include "window/casella_combinata.h"

#include <QLineEdit>
#include <QSignalBlocker>

CasellaCombinata::CasellaCombinata(QWidget* genitore) : QComboBox(genitore) {
  setEditable(true);
  // Typed text is a value, not a new list item, and is never completed.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
    posizione_ = -1;
    emit Change();
  });
  connect(this, &QComboBox::activated, this, [this](int posizione) {
    posizione_ = posizione;
    emit Click();
  });
}

void CasellaCombinata::SetListIndex(int posizione) {
  {
    const QSignalBlocker blocco(this);
    setCurrentIndex(posizione);
    // setCurrentIndex leaves typed text alone when the index does not change.
    setEditText(posizione >= 0 ? itemText(posizione) : QString());
    lineEdit()->setCursorPosition(0);  // show the start of a long item, where its value is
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
