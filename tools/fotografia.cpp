// Writes a picture of the window for the README: after start-up, or after the
// named boxes have been given the texts that follow their names.
// Usage: fotografia FILE.png [Text1=TESTO] [Text2=…] [Text3=…] [Combo1=…]
//                            [Portata=…] [PortataMinima=…] [Formula=…] [Serie=…]
//                            [dimensione=LARGHEZZAxALTEZZA]
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>
#include <map>

#include "window/casella_combinata.h"
#include "window/form_principale.h"
#include "window/pannello_verifica.h"

int main(int argc, char** argv) {
  QApplication applicazione(argc, argv);
  QApplication::setApplicationName("ZEZU");
  if (argc < 2) {
    std::fputs("uso: fotografia FILE.png [Text1=TESTO]… [dimensione=LxA]\n", stderr);
    return 2;
  }
  FormPrincipale finestra;
  finestra.show();
  const std::map<QString, QLineEdit*> caselle = {
      {"Text1", finestra.Text1},
      {"Text2", finestra.Text2},
      {"Text3", finestra.Text3},
      {"Combo1", finestra.Combo1->lineEdit()},
      {"Portata", finestra.pannello->TextPortata},
      {"PortataMinima", finestra.pannello->TextPortataMinima}};
  for (int i = 2; i < argc; ++i) {
    const QString argomento = QString::fromLocal8Bit(argv[i]);
    const QString nome = argomento.section('=', 0, 0);
    const QString testo = argomento.section('=', 1);
    if (nome == "Formula") {
      finestra.ComboFormula->setCurrentText(testo);
    } else if (nome == "Serie") {
      finestra.pannello->ComboSerie->setCurrentText(testo);
    } else if (nome == "dimensione") {
      finestra.resize(testo.section('x', 0, 0).toInt(), testo.section('x', 1).toInt());
    } else if (caselle.count(nome) == 1) {
      caselle.at(nome)->selectAll();
      caselle.at(nome)->insert(testo);  // as typed: the box's edit events follow
    } else {
      std::fprintf(stderr, "casella sconosciuta: %s\n", argv[i]);
      return 2;
    }
  }
  QApplication::processEvents();
  return finestra.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
