#include "window/toolkit.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <cmath>

int TwipsInPixel(int twips, double puntiPerPollice) {
  return static_cast<int>(std::lround(twips * puntiPerPollice / kTwipsPerPollice));
}

QRect RettangoloTwips(const QWidget& riferimento, int sinistra, int alto, int larghezza,
                      int altezza) {
  const double dpiX = riferimento.logicalDpiX();
  const double dpiY = riferimento.logicalDpiY();
  return {TwipsInPixel(sinistra, dpiX), TwipsInPixel(alto, dpiY), TwipsInPixel(larghezza, dpiX),
          TwipsInPixel(altezza, dpiY)};
}

QFont Carattere(const QString& nome, double punti) {
  QFont carattere(nome);
  carattere.setPointSizeF(punti);
  carattere.setWeight(QFont::Normal);
  carattere.setItalic(false);
  carattere.setUnderline(false);
  carattere.setStrikeOut(false);
  return carattere;
}

void MostraMessaggio(QWidget* genitore, const QString& testo) {
  QMessageBox messaggio(QMessageBox::NoIcon, QCoreApplication::applicationName(), testo,
                        QMessageBox::Ok, genitore);
  messaggio.exec();
}
