#include "window/grafico_portata.h"

#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "calc/colonne.h"
#include "calc/variabili_pubbliche.h"

namespace {

constexpr int kColonnaAltezza = 1;
constexpr int kColonnaVelocita = 5;
constexpr int kColonnaPortata = 6;
constexpr double kMargineAsse = 1.05;  // room for the last point and its label
constexpr int kIntervalli = 4;         // between the axis' five labels
constexpr qreal kDiametroPunto = 9;

QValueAxis* Asse(const QString& titolo) {
  auto* asse = new QValueAxis;
  asse->setTitleText(titolo);
  asse->setLabelFormat("%g");
  asse->setTickCount(kIntervalli + 1);
  asse->setRange(0, 1);
  return asse;
}

QLineSeries* Curva(const QString& nome, const QColor& colore) {
  auto* curva = new QLineSeries;
  curva->setName(nome);
  curva->setColor(colore);
  return curva;
}

QScatterSeries* Punto(const QString& nome, const QColor& colore) {
  auto* punto = new QScatterSeries;
  punto->setName(nome);
  punto->setColor(colore);
  punto->setMarkerSize(kDiametroPunto);
  punto->setPointLabelsVisible(true);
  punto->setPointLabelsFormat(nome);
  return punto;
}

// The points (depth, value of colonna) of array indexes da … a, as the table
// shows them.
QList<QPointF> Punti(int colonna, int da, int a) {
  QList<QPointF> punti;
  for (int i = da; i <= a; ++i) {
    punti.append({ValoreColonna(kColonnaAltezza, i), ValoreColonna(colonna, i)});
  }
  return punti;
}

// A title with its column's unit, such as "V (cm/sec)".
QString ConUnita(const char* titolo, int colonna) {
  return QString::fromUtf8(titolo) + ' ' + QString::fromUtf8(DescrizioneColonna(colonna).unita);
}

QString Nome(int colonna) {
  return ConUnita(DescrizioneColonna(colonna).nome, colonna);
}

QString Titolo(int colonna) {
  return ConUnita(DescrizioneColonna(colonna).titoloGriglia, colonna);
}

// A round top for an axis from 0 that holds massimo with a little room:
// kIntervalli intervals of a round multiple of a power of ten.
double FondoScala(double massimo) {
  if (!(massimo > 0)) {
    return 1;
  }
  const double grezzo = massimo * kMargineAsse / kIntervalli;
  const double potenza = std::pow(10.0, std::floor(std::log10(grezzo)));
  for (double multiplo : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 7.5, 8.0}) {
    if (multiplo * potenza >= grezzo) {
      return multiplo * potenza * kIntervalli;
    }
  }
  return 10 * potenza * kIntervalli;
}

// Resizing an axis lays the whole chart out again, by far the dearest step
// of a redraw: it is done only when the top really changes.
void Adatta(QValueAxis* asse, std::initializer_list<const QXYSeries*> serie, bool orizzontale) {
  qreal massimo = 0;
  for (const QXYSeries* s : serie) {
    for (const QPointF& p : s->points()) {
      massimo = std::max(massimo, orizzontale ? p.x() : p.y());
    }
  }
  const double fondoScala = FondoScala(massimo);
  if (asse->max() != fondoScala || asse->min() != 0) {
    asse->setRange(0, fondoScala);
  }
}

}  // namespace

GraficoPortata::GraficoPortata(QWidget* genitore)
    : QChartView(genitore),
      velocita_(Curva(Nome(kColonnaVelocita), Qt::blue)),
      portata_(Curva(Nome(kColonnaPortata), Qt::red)),
      velocitaMassima_(Punto(kVelocitaMassima.etichetta, Qt::darkBlue)),
      portataMassima_(Punto(kPortataMassima.etichetta, Qt::darkRed)),
      asseAltezza_(Asse(Nome(kColonnaAltezza))),
      asseVelocita_(Asse(Titolo(kColonnaVelocita))),
      assePortata_(Asse(Titolo(kColonnaPortata))) {
  setRenderHint(QPainter::Antialiasing);
  QChart* grafico = chart();
  grafico->legend()->setAlignment(Qt::AlignBottom);
  grafico->setMargins(QMargins(2, 2, 2, 2));
  grafico->addAxis(asseAltezza_, Qt::AlignBottom);
  grafico->addAxis(asseVelocita_, Qt::AlignLeft);
  grafico->addAxis(assePortata_, Qt::AlignRight);
  const auto aggiungi = [&](QXYSeries* serie, QValueAxis* asseY) {
    grafico->addSeries(serie);
    serie->attachAxis(asseAltezza_);
    serie->attachAxis(asseY);
  };
  aggiungi(velocita_, asseVelocita_);
  aggiungi(velocitaMassima_, asseVelocita_);
  aggiungi(portata_, assePortata_);
  aggiungi(portataMassima_, assePortata_);
  // The two marked points explain themselves by their labels.
  for (QXYSeries* punto :
       {static_cast<QXYSeries*>(velocitaMassima_), static_cast<QXYSeries*>(portataMassima_)}) {
    grafico->legend()->markers(punto).constFirst()->setVisible(false);
  }
}

void GraficoPortata::Mostra() {
  const int n = Stato().NumeroPassi;
  velocita_->replace(Punti(kColonnaVelocita, 1, n));
  portata_->replace(Punti(kColonnaPortata, 1, n));
  velocitaMassima_->replace(Punti(kColonnaVelocita, n + 1, n + 1));
  portataMassima_->replace(Punti(kColonnaPortata, n + 2, n + 2));
  Adatta(asseAltezza_, {velocita_, velocitaMassima_, portataMassima_}, true);
  Adatta(asseVelocita_, {velocita_, velocitaMassima_}, false);
  Adatta(assePortata_, {portata_, portataMassima_}, false);
}

void GraficoPortata::Svuota() {
  for (QXYSeries* serie :
       {static_cast<QXYSeries*>(velocita_), static_cast<QXYSeries*>(portata_),
        static_cast<QXYSeries*>(velocitaMassima_), static_cast<QXYSeries*>(portataMassima_)}) {
    serie->clear();
  }
}
