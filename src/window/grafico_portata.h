#pragma once

#include <QBrush>
#include <QChartView>
#include <optional>

#include "calc/progetto.h"

class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// Velocity and discharge against depth, beside the table, with the points of
// maximum velocity and maximum discharge marked and labelled; with a design
// discharge, its line and the operating point on both curves.
class GraficoPortata : public QChartView {
  Q_OBJECT

 public:
  explicit GraficoPortata(QWidget* genitore);

  // Draws the table that the calculation state holds now, and the design
  // check when there is one.
  void Mostra(const std::optional<Progetto>& progetto = std::nullopt);
  // Empty axes and a hint, as the table is blank while the input is not valid.
  void Svuota();

  const QLineSeries* SerieVelocita() const { return velocita_; }
  const QLineSeries* SeriePortata() const { return portata_; }
  const QScatterSeries* PuntoVelocitaMassima() const { return velocitaMassima_; }
  const QScatterSeries* PuntoPortataMassima() const { return portataMassima_; }
  const QGraphicsSimpleTextItem* EtichettaVelocitaMassima() const { return etichettaV_; }
  const QGraphicsSimpleTextItem* EtichettaPortataMassima() const { return etichettaQ_; }
  const QGraphicsSimpleTextItem* Suggerimento() const { return suggerimento_; }
  const QLineSeries* LineaPortataProgetto() const { return portataProgetto_; }
  const QScatterSeries* PuntoVelocitaProgetto() const { return velocitaProgetto_; }
  const QScatterSeries* PuntoPortataProgetto() const { return puntoProgetto_; }

 private:
  void PosizionaEtichette();
  void MostraProgetto(const std::optional<Progetto>& progetto);
  void MostraNumeriAssi(bool visibili);

  QLineSeries* velocita_;
  QLineSeries* portata_;
  QScatterSeries* velocitaMassima_;
  QScatterSeries* portataMassima_;
  QLineSeries* portataProgetto_;
  QScatterSeries* velocitaProgetto_;
  QScatterSeries* puntoProgetto_;
  QValueAxis* asseAltezza_;
  QValueAxis* asseVelocita_;
  QValueAxis* assePortata_;
  QGraphicsSimpleTextItem* etichettaV_;
  QGraphicsSimpleTextItem* etichettaQ_;
  QGraphicsSimpleTextItem* suggerimento_;
  QBrush coloreNumeri_;
};
