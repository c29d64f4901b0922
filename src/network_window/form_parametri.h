#pragma once

#include <QWidget>
#include <map>
#include <string>

class DocumentoRete;
class QComboBox;
class QLineEdit;

// The project's parameters as a form, grouped as a designer reads them, each
// with its unit and the core's default. An edit goes to the document as one
// step of its history; the form shows back whatever the document holds, undo
// included.
class FormParametri : public QWidget {
  Q_OBJECT

 public:
  FormParametri(DocumentoRete& documento, QWidget* genitore = nullptr);

  // The box or list of a key, for the tests and the messages panel.
  QWidget* Campo(const std::string& chiave) const;

 private:
  void Crea();
  void Mostra(const std::string& chiave);
  void MostraTutto();
  void Abilita();
  void Segna();
  void SceltaFormula();

  DocumentoRete& documento_;
  const std::map<std::string, std::string> predefiniti_;
  std::map<std::string, QLineEdit*> caselle_;
  std::map<std::string, QComboBox*> liste_;
};
