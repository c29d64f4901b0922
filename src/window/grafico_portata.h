#pragma once

#include <QChartView>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

// Velocity and discharge against depth, beside the table, with the points of
// maximum velocity and maximum discharge marked.
class GraficoPortata : public QChartView {
  Q_OBJECT

 public:
  explicit GraficoPortata(QWidget* genitore);

  // Draws the table that the calculation state holds now.
  void Mostra();
  // Empties the plot, as the table is while the input is not valid.
  void Svuota();

  const QLineSeries* SerieVelocita() const { return velocita_; }
  const QLineSeries* SeriePortata() const { return portata_; }
  const QScatterSeries* PuntoVelocitaMassima() const { return velocitaMassima_; }
  const QScatterSeries* PuntoPortataMassima() const { return portataMassima_; }

 private:
  QLineSeries* velocita_;
  QLineSeries* portata_;
  QScatterSeries* velocitaMassima_;
  QScatterSeries* portataMassima_;
  QValueAxis* asseAltezza_;
  QValueAxis* asseVelocita_;
  QValueAxis* assePortata_;
};
