// Writes a picture of the window after start-up, for the README; with a
// diameter and an increment, after they have been entered.
// Usage: fotografia FILE.png [DIAMETRO INCREMENTO]
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>

#include "window/form_principale.h"

int main(int argc, char** argv) {
  QApplication applicazione(argc, argv);
  QApplication::setApplicationName("ZEZU");
  if (argc != 2 && argc != 4) {
    std::fputs("uso: fotografia FILE.png [DIAMETRO INCREMENTO]\n", stderr);
    return 2;
  }
  FormPrincipale finestra;
  finestra.show();
  if (argc == 4) {
    finestra.Text1->setText(QString::fromLocal8Bit(argv[2]));
    finestra.Text3->setText(QString::fromLocal8Bit(argv[3]));
  }
  QApplication::processEvents();
  return finestra.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
