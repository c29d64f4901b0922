// The chart's texts come from the table's column descriptions; what the
// user reads must not change with them.
#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>

#include "window/grafico_portata.h"

namespace {

TEST(TitoliGrafico, AxesAndSeriesKeepTheirNames) {
  GraficoPortata grafico(nullptr);
  QStringList assi;
  for (const QAbstractAxis* asse : grafico.chart()->axes()) {
    assi.append(asse->titleText());
  }
  EXPECT_EQ(assi, (QStringList{"Altezza (cm)", "V (cm/sec)", "Q (l/sec)"}));
  EXPECT_EQ(grafico.SerieVelocita()->name(), QString::fromUtf8("Velocità"));
  EXPECT_EQ(grafico.SeriePortata()->name(), "Portata");
  EXPECT_EQ(grafico.PuntoVelocitaMassima()->name(), "Max V");
  EXPECT_EQ(grafico.PuntoPortataMassima()->name(), "Max Q");
}

}  // namespace
