/*
 * Shows a profile sheet at a zoom over its true size. ImpaginaProfilo lays the sheet out in
 * millimetres, and the widget fixes its own size to the sheet at PixelPerMm. Painting and clicks
 * convert between pixels and millimetres with that same factor. Mostra, ImpostaScale and
 * ImpostaZoom each end with Ridimensiona and update.
 */
#include "network_window/vista_profilo.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kMmPerPollice = 25.4;
// Half the true size: an A3 sheet's height in about 560 pixels at 96 dpi.
constexpr double kZoomIniziale = 0.5;
constexpr double kZoomMinimo = 0.1;
constexpr double kZoomMassimo = 8;
constexpr double kPassoZoom = 1.25;  // one notch of the wheel

}  // namespace

VistaProfilo::VistaProfilo(QWidget* genitore) : QWidget(genitore), zoom_(kZoomIniziale) {
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  Ridimensiona();
}

void VistaProfilo::Mostra(Profilo profilo, const Intestazione& intestazione) {
  profilo_ = std::move(profilo);
  foglio_ = ImpaginaProfilo(profilo_, foglio_.scale);
  intestazione_ = intestazione;
  Ridimensiona();
  update();
}

void VistaProfilo::ImpostaScale(const Scale& scale) {
  foglio_ = ImpaginaProfilo(profilo_, scale);
  Ridimensiona();
  update();
}

double VistaProfilo::PixelPerMm() const {
  // Logical dpi over 25.4 mm times the zoom: at 96 dpi and zoom 0.5 this is about 1.89 pixels per
  // mm.
  return logicalDpiX() / kMmPerPollice * zoom_;
}

void VistaProfilo::ImpostaZoom(double zoom) {
  // Kept between 0.1 and 8.
  zoom_ = std::clamp(zoom, kZoomMinimo, kZoomMassimo);
  Ridimensiona();
  update();
}

void VistaProfilo::Ridimensiona() {
  const double pixel = PixelPerMm();
  // With no sheet laid out, the size is 420 by 297 mm. At 1.89 pixels per mm, 297 mm gives about
  // 561 pixels.
  const double larghezza = foglio_.larghezza > 0 ? foglio_.larghezza : 420;
  const double altezza = foglio_.altezza > 0 ? foglio_.altezza : 297;
  setFixedSize(static_cast<int>(std::ceil(larghezza * pixel)),
               static_cast<int>(std::ceil(altezza * pixel)));
}

void VistaProfilo::paintEvent(QPaintEvent* evento) {
  // Without reaches only the background shows, filled automatically.
  if (profilo_.tratti.empty()) {
    return;
  }
  QPainter pittore(this);
  const double pixel = PixelPerMm();
  pittore.scale(pixel, pixel);
  const QRectF area = evento->rect();
  // The area to repaint is given in millimetres, for DisegnaFoglio.
  const QRectF visibile(area.left() / pixel, area.top() / pixel, area.width() / pixel,
                        area.height() / pixel);
  DisegnaFoglio(pittore, profilo_, foglio_, intestazione_, locale_, visibile);
}

void VistaProfilo::mousePressEvent(QMouseEvent* evento) {
  const double pixel = PixelPerMm();
  const QPointF punto = evento->position() / pixel;
  // Emits the reach's indice as the profile holds it, not its position in the profile.
  if (const auto tratto = TrattoNelPunto(profilo_, foglio_, punto.x(), punto.y())) {
    emit TrattoScelto(static_cast<int>(profilo_.tratti[*tratto].indice));
  }
  QWidget::mousePressEvent(evento);
}

void VistaProfilo::wheelEvent(QWheelEvent* evento) {
  if (!(evento->modifiers() & Qt::ControlModifier)) {
    // Without Ctrl the event is left for the parent.
    evento->ignore();  // the scroll area scrolls
    return;
  }
  // 120 units are one notch, and fractions or negative values are possible: one notch up takes a
  // zoom of 0.5 to 0.625, one down takes it to 0.4.
  const double scatti = evento->angleDelta().y() / 120.0;
  ImpostaZoom(zoom_ * std::pow(kPassoZoom, scatti));
  evento->accept();
}
