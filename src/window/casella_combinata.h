#pragma once

#include <QComboBox>

// A combo box with an editable field that behaves as the window expects,
// which QComboBox alone does not: it keeps its own list position (-1 after
// the user types), AddItem raises nothing and selects nothing, and a
// ListIndex write always raises Click before it returns. Its items start
// with their value, so the closed box always shows the start of its text and
// the open list shows each item whole.
class CasellaCombinata : public QComboBox {
  Q_OBJECT

 public:
  explicit CasellaCombinata(QWidget* genitore);

  int ListIndex() const { return posizione_; }
  void SetListIndex(int posizione);
  void AddItem(const QString& testo);
  // Empties the list and the field, raising nothing; the position is -1.
  void Clear();
  QString Text() const { return currentText(); }

  void showPopup() override;

 signals:
  void Change();  // the user changed the edit field
  void Click();   // an item was selected, by the user or by SetListIndex

 protected:
  void focusInEvent(QFocusEvent* evento) override;

 private:
  void MostraInizio();

  int posizione_ = -1;
};
