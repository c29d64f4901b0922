#pragma once

#include <QLocale>
#include <QWidget>

#include "network_report/disegno_profilo.h"
#include "network_report/foglio_profilo.h"
#include "network_report/profilo.h"

// The profile's sheet on screen, at a zoom of its true size: Ctrl and the
// wheel zoom, the scroll area around it scrolls, a click on a reach (in the
// drawing or in the band) picks it.
class VistaProfilo : public QWidget {
  Q_OBJECT

 public:
  explicit VistaProfilo(QWidget* genitore = nullptr);

  void Mostra(Profilo profilo, const Intestazione& intestazione);
  const Profilo& ProfiloMostrato() const { return profilo_; }
  const Foglio& FoglioMostrato() const { return foglio_; }

  // Other scales for the sheet, as the exports and the print take them.
  void ImpostaScale(const Scale& scale);

  double Zoom() const { return zoom_; }
  void ImpostaZoom(double zoom);
  // Screen pixels per millimetre of the sheet.
  double PixelPerMm() const;

 signals:
  // The reach's index in the network.
  void TrattoScelto(int indice);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void wheelEvent(QWheelEvent* evento) override;

 private:
  void Ridimensiona();

  Profilo profilo_;
  Foglio foglio_;
  Intestazione intestazione_;
  QLocale locale_;
  double zoom_;
};
