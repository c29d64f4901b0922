// Writes a picture of the window as it stands after start-up, for the README.
// Usage: fotografia FILE.png
#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "window/form_principale.h"

int main(int argc, char** argv) {
  QApplication applicazione(argc, argv);
  QApplication::setApplicationName("ZEZU");
  if (argc != 2) {
    std::fputs("uso: fotografia FILE.png\n", stderr);
    return 2;
  }
  FormPrincipale finestra;
  finestra.show();
  QApplication::processEvents();
  return finestra.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
