#include "window/grafico_portata.h"

#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QList>
#include <QLocale>
#include <QPen>
#include <QPointF>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/colonne.h"
#include "calc/variabili_pubbliche.h"

namespace {

constexpr int kColonnaAltezza = 1;
constexpr int kColonnaVelocita = 5;
constexpr int kColonnaPortata = 6;
constexpr double kMargineAsse = 1.05;  // room for the last point and its label
constexpr int kIntervalli = 4;         // between the axis' five labels
constexpr qreal kDiametroPunto = 9;
constexpr qreal kScartoEtichetta = 4;  // between a point and its label
constexpr qreal kSopraLeSerie = 10;
constexpr double kCentimetriPerMetro = 100;
const char* const kSuggerimento = "Nessuna tabella:\ncontrollare i dati inseriti";

QValueAxis* Asse(const QString& titolo) {
  auto* asse = new QValueAxis;
  asse->setTitleText(titolo);
  asse->setLabelFormat("%.6g");  // a precision is what makes Qt Charts localise it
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
  return punto;
}

QGraphicsSimpleTextItem* Etichetta(const QString& testo, const QColor& colore, QGraphicsItem* in) {
  auto* etichetta = new QGraphicsSimpleTextItem(testo, in);
  etichetta->setBrush(colore);
  etichetta->setZValue(kSopraLeSerie);
  etichetta->hide();
  return etichetta;
}

// The box moved by the least amount that brings it inside the area.
QRectF Dentro(QRectF riquadro, const QRectF& area) {
  riquadro.moveLeft(std::clamp(riquadro.left(), area.left(),
                               std::max(area.left(), area.right() - riquadro.width())));
  riquadro.moveTop(std::clamp(riquadro.top(), area.top(),
                              std::max(area.top(), area.bottom() - riquadro.height())));
  return riquadro;
}

// Where a label of this size may go beside its point, best first: above or
// below, to the right or to the left, always inside the plot.
std::vector<QRectF> PostiAccanto(const QPointF& punto, const QSizeF& dimensione,
                                 const QRectF& area) {
  std::vector<QRectF> posti;
  for (const QPointF& scarto :
       {QPointF(kScartoEtichetta, -kScartoEtichetta - dimensione.height()),
        QPointF(kScartoEtichetta, kScartoEtichetta),
        QPointF(-kScartoEtichetta - dimensione.width(), -kScartoEtichetta - dimensione.height()),
        QPointF(-kScartoEtichetta - dimensione.width(), kScartoEtichetta)}) {
    posti.push_back(Dentro(QRectF(punto + scarto, dimensione), area));
  }
  return posti;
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
      velocita_(Curva(QString::fromUtf8(DescrizioneColonna(kColonnaVelocita).nome), Qt::blue)),
      portata_(Curva(QString::fromUtf8(DescrizioneColonna(kColonnaPortata).nome), Qt::red)),
      velocitaMassima_(Punto(kVelocitaMassima.etichetta, Qt::darkBlue)),
      portataMassima_(Punto(kPortataMassima.etichetta, Qt::darkRed)),
      portataProgetto_(Curva("Portata di progetto", Qt::darkGreen)),
      velocitaProgetto_(Punto("Moto uniforme V", Qt::darkGreen)),
      puntoProgetto_(Punto("Moto uniforme Q", Qt::darkGreen)),
      asseAltezza_(Asse(Nome(kColonnaAltezza))),
      asseVelocita_(Asse(Titolo(kColonnaVelocita))),
      assePortata_(Asse(Titolo(kColonnaPortata))),
      etichettaV_(Etichetta(kVelocitaMassima.etichetta, Qt::darkBlue, chart())),
      etichettaQ_(Etichetta(kPortataMassima.etichetta, Qt::darkRed, chart())),
      suggerimento_(new QGraphicsSimpleTextItem(QString::fromUtf8(kSuggerimento), chart())) {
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
  aggiungi(portataProgetto_, assePortata_);
  aggiungi(velocitaProgetto_, asseVelocita_);
  aggiungi(puntoProgetto_, assePortata_);
  QPen tratteggio = portataProgetto_->pen();
  tratteggio.setStyle(Qt::DashLine);
  portataProgetto_->setPen(tratteggio);
  // The marked points explain themselves: by their labels, or as the
  // crossings of the design discharge's line with the curves.
  for (QScatterSeries* punto :
       {velocitaMassima_, portataMassima_, velocitaProgetto_, puntoProgetto_}) {
    grafico->legend()->markers(punto).constFirst()->setVisible(false);
  }
  for (QScatterSeries* punto : {velocitaProgetto_, puntoProgetto_}) {
    punto->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  }
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  grafico->setLocale(locale);
  grafico->setLocalizeNumbers(true);
  suggerimento_->setZValue(kSopraLeSerie);
  coloreNumeri_ = asseAltezza_->labelsBrush();
  // The labels follow their points when the plot moves or resizes.
  connect(grafico, &QChart::plotAreaChanged, this, &GraficoPortata::PosizionaEtichette);
  Svuota();
}

void GraficoPortata::Mostra(const std::optional<Progetto>& progetto) {
  const int n = Stato().NumeroPassi;
  velocita_->replace(Punti(kColonnaVelocita, 1, n));
  portata_->replace(Punti(kColonnaPortata, 1, n));
  velocitaMassima_->replace(Punti(kColonnaVelocita, n + 1, n + 1));
  portataMassima_->replace(Punti(kColonnaPortata, n + 2, n + 2));
  Adatta(asseAltezza_, {velocita_, velocitaMassima_, portataMassima_}, true);
  MostraProgetto(progetto);
  Adatta(asseVelocita_, {velocita_, velocitaMassima_, velocitaProgetto_}, false);
  Adatta(assePortata_, {portata_, portataMassima_, portataProgetto_}, false);
  MostraNumeriAssi(true);
  suggerimento_->hide();
  etichettaV_->show();
  etichettaQ_->show();
  PosizionaEtichette();
}

void GraficoPortata::Svuota() {
  for (QXYSeries* serie :
       {static_cast<QXYSeries*>(velocita_), static_cast<QXYSeries*>(portata_),
        static_cast<QXYSeries*>(velocitaMassima_), static_cast<QXYSeries*>(portataMassima_),
        static_cast<QXYSeries*>(portataProgetto_), static_cast<QXYSeries*>(velocitaProgetto_),
        static_cast<QXYSeries*>(puntoProgetto_)}) {
    serie->clear();
  }
  // The last table's scales would only mislead: the axes lose their numbers.
  MostraNumeriAssi(false);
  etichettaV_->hide();
  etichettaQ_->hide();
  suggerimento_->show();
  PosizionaEtichette();
}

// The design discharge across the whole depth axis, and where uniform flow
// carries it: its depth, with its velocity and its discharge.
void GraficoPortata::MostraProgetto(const std::optional<Progetto>& progetto) {
  if (!progetto) {
    portataProgetto_->clear();
    velocitaProgetto_->clear();
    puntoProgetto_->clear();
    return;
  }
  const double portata = progetto->dati.portataProgetto;
  portataProgetto_->replace({{0, portata}, {asseAltezza_->max(), portata}});
  const std::optional<MotoDiProgetto>& moto = progetto->verifica.moto;
  if (!moto) {
    velocitaProgetto_->clear();
    puntoProgetto_->clear();
    return;
  }
  const double altezza = moto->altezza * kCentimetriPerMetro;
  velocitaProgetto_->replace({{altezza, moto->velocita * kCentimetriPerMetro}});
  puntoProgetto_->replace({{altezza, portata}});
}

// Hidden numbers would let the axes' titles take their room; transparent
// ones keep the layout as it is.
void GraficoPortata::MostraNumeriAssi(bool visibili) {
  for (QValueAxis* asse : {asseAltezza_, asseVelocita_, assePortata_}) {
    const QBrush pennello = visibili ? coloreNumeri_ : QBrush(Qt::transparent);
    if (asse->labelsBrush() != pennello) {
      asse->setLabelsBrush(pennello);
    }
  }
}

// Max V's label goes to its best place, Max Q's to its best place that does
// not cover Max V's label; failing that, just below or above it.
void GraficoPortata::PosizionaEtichette() {
  const QRectF area = chart()->plotArea();
  QRectF riquadro = suggerimento_->boundingRect();
  riquadro.moveCenter(area.center());
  suggerimento_->setPos(Dentro(riquadro, area).topLeft());
  if (velocitaMassima_->count() == 0 || portataMassima_->count() == 0) {
    return;
  }
  const QRectF v = PostiAccanto(chart()->mapToPosition(velocitaMassima_->at(0), velocitaMassima_),
                                etichettaV_->boundingRect().size(), area)
                       .front();
  const std::vector<QRectF> postiQ =
      PostiAccanto(chart()->mapToPosition(portataMassima_->at(0), portataMassima_),
                   etichettaQ_->boundingRect().size(), area);
  const auto libero =
      std::find_if(postiQ.begin(), postiQ.end(), [&](const QRectF& q) { return !q.intersects(v); });
  QRectF q = libero != postiQ.end() ? *libero : postiQ.front();
  if (libero == postiQ.end()) {
    q.moveTop(v.bottom() + 1);
    if (q.bottom() > area.bottom()) {
      q.moveBottom(v.top() - 1);
    }
  }
  etichettaV_->setPos(v.topLeft());
  etichettaQ_->setPos(q.topLeft());
}
