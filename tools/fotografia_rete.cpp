// Writes a picture of the network window for the README: the example
// network, with its flagged reach in view.
// Usage: fotografia_rete FILE.png [LARGHEZZAxALTEZZA]
#include <QApplication>
#include <QPixmap>
#include <QTableView>
#include <cstdio>

#include "network_window/finestra_rete.h"
#include "network_window/tabella_rete.h"

int main(int argc, char** argv) {
  QApplication applicazione(argc, argv);
  QApplication::setApplicationName("ZEZU");
  if (argc < 2) {
    std::fputs("uso: fotografia_rete FILE.png [LxA]\n", stderr);
    return 2;
  }
  auto* finestra = new FinestraRete;
  finestra->resize(1400, 860);
  if (argc > 2) {
    const QString dimensione = QString::fromLocal8Bit(argv[2]);
    finestra->resize(dimensione.section('x', 0, 0).toInt(), dimensione.section('x', 1).toInt());
  }
  finestra->show();
  finestra->ApriEsempio();
  QTableView* tratti = finestra->TabellaTratti();
  // B1, the flagged head, its outcome in view.
  tratti->setCurrentIndex(tratti->model()->index(7, 13));
  tratti->setCurrentIndex(tratti->model()->index(7, 10));
  tratti->clearSelection();  // its colour shows
  tratti->setFocus();
  QApplication::processEvents();
  const bool scritto = finestra->grab().save(QString::fromLocal8Bit(argv[1]));
  finestra->close();
  return scritto ? 0 : 1;
}
