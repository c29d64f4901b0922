/*
 * Draws one sheet of a longitudinal profile with a QPainter whose units are millimetres of paper:
 * frame, title block, reaches with ground and pipe, datum lines, manholes, and the data band.
 * Disegnatore keeps references to the profile, the sheet layout, the header and the locale, and a
 * copy of the area being painted; items wholly outside that area are skipped. Foglio turns
 * chainage into x and a level into y on a given datum plane. The drawing order puts the
 * white-filled manhole boxes over the pipe ends and the band last. Scrivi wraps each text in
 * save/restore, so fonts and transforms never carry over.
 */
#include "network_report/disegno_profilo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

#include "network_report/chitarra.h"

namespace {

// Heights of texts on paper, mm.
constexpr double kTestoTitolo = 5;
constexpr double kTestoCartiglio = 3;
constexpr double kTestoEtichetta = 2.5;
constexpr double kTestoCella = 2;
constexpr double kTestoNome = 2.5;
// The width of a manhole's box on paper.
constexpr double kLarghezzaPozzetto = 1.2;  // mm
// Lines, mm.
constexpr double kLineaSottile = 0.13;
constexpr double kLineaMedia = 0.25;
constexpr double kLineaSpessa = 0.5;

// The ground line, the dashed water level, and the dashed guides from the manholes to the band.
const QColor kTerreno(120, 72, 0);
const QColor kAcqua(0, 90, 200);
const QColor kGuida(150, 150, 150);
// The window's outcome colours.
const QColor kVerde(0, 130, 60);
const QColor kAmbra(230, 140, 0);
const QColor kRosso(200, 0, 0);

// Verified pipes are drawn in black.
QColor ColoreTubo(Gravita gravita) {
  switch (gravita) {
    case Gravita::Avviso:
      return kAmbra;
    case Gravita::Errore:
      return kRosso;
    case Gravita::Verificato:
      break;
  }
  return Qt::black;
}

// Flat caps end each line exactly at its end points, and miter joins keep corners sharp.
QPen Penna(const QColor& colore, double spessore, Qt::PenStyle stile = Qt::SolidLine) {
  QPen penna(colore, spessore, stile);
  penna.setCapStyle(Qt::FlatCap);
  penna.setJoinStyle(Qt::MiterJoin);
  return penna;
}

// A text of the given height in mm, placed in a box around punto. Fonts
// take whole pixels: the text is drawn at ten units a millimetre.
void Scrivi(QPainter& pittore, QPointF punto, double altezza, const QString& testo,
            Qt::Alignment allineamento = Qt::AlignCenter, const QColor& colore = Qt::black,
            bool grassetto = false) {
  // The painter is scaled down tenfold so a whole pixel size gives tenths of a millimetre: a
  // height of 2.5 mm becomes pixel size 25, drawn back at 2.5 mm.
  constexpr double kDecimi = 10;
  pittore.save();
  pittore.translate(punto);
  pittore.scale(1 / kDecimi, 1 / kDecimi);
  QFont carattere(QStringLiteral("Liberation Sans"));
  carattere.setPixelSize(static_cast<int>(altezza * kDecimi));
  carattere.setBold(grassetto);
  pittore.setFont(carattere);
  pittore.setPen(colore);
  // The 20000-unit box, 2 m on paper, is large enough that no text is clipped. For left, right,
  // top or bottom alignment its edge is moved onto the anchor point; otherwise the box stays
  // centred on it.
  constexpr double kAmpio = 20000;
  QRectF riquadro(-kAmpio / 2, -kAmpio / 2, kAmpio, kAmpio);
  if (allineamento & Qt::AlignLeft) {
    riquadro.moveLeft(0);
  } else if (allineamento & Qt::AlignRight) {
    riquadro.moveRight(0);
  }
  if (allineamento & Qt::AlignTop) {
    riquadro.moveTop(0);
  } else if (allineamento & Qt::AlignBottom) {
    riquadro.moveBottom(0);
  }
  pittore.drawText(riquadro, static_cast<int>(allineamento), testo);
  pittore.restore();
}

class Disegnatore {
 public:
  // A null area means the whole sheet is painted.
  Disegnatore(QPainter& pittore, const Profilo& profilo, const Foglio& foglio,
              const Intestazione& intestazione, const QLocale& locale, const QRectF& visibile)
      : p_(pittore),
        profilo_(profilo),
        foglio_(foglio),
        intestazione_(intestazione),
        locale_(locale),
        visibile_(visibile.isNull() ? QRectF(0, 0, foglio.larghezza, foglio.altezza) : visibile) {}

  void Disegna() {
    p_.setRenderHint(QPainter::Antialiasing);
    Cornice();
    Cartiglio();
    // Only reaches overlapping the painted area are drawn. Datum lines and manholes follow, so the
    // manhole boxes cover the pipe ends.
    for (std::size_t t = 0; t < profilo_.tratti.size(); ++t) {
      if (Visibile(profilo_.tratti[t].inizio, profilo_.tratti[t].fine)) {
        Tratto(t);
      }
    }
    Piani();
    Pozzetti();
    Chitarra();
  }

 private:
  // True when the interval from da to a overlaps the painted area, with 1 mm of slack on each
  // side.
  bool Visibile(double da, double a) const {
    return foglio_.X(a) >= visibile_.left() - 1 && foglio_.X(da) <= visibile_.right() + 1;
  }

  void Cornice() {
    p_.setPen(Penna(Qt::black, kLineaSpessa));
    p_.setBrush(Qt::NoBrush);
    const double m = foglio_.margine;
    p_.drawRect(QRectF(m, m, foglio_.larghezza - 2 * m, foglio_.altezza - 2 * m));
  }

  void Cartiglio() {
    const double m = foglio_.margine;
    p_.setPen(Penna(Qt::black, kLineaMedia));
    // The title block ends altezzaCartiglio below the top margin; its three lines of text sit 3,
    // 11 and 16.5 mm below the margin.
    p_.drawLine(QPointF(m, m + foglio_.altezzaCartiglio),
                QPointF(foglio_.larghezza - m, m + foglio_.altezzaCartiglio));
    const double x = m + 4;
    Scrivi(p_, {x, m + 3}, kTestoTitolo,
           QStringLiteral("PROFILO LONGITUDINALE ") +
               QString::fromStdString(profilo_.Descrizione()).toUpper(),
           Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
    Scrivi(p_, {x, m + 11}, kTestoCartiglio, QStringLiteral("Progetto: ") + intestazione_.progetto,
           Qt::AlignLeft | Qt::AlignTop);
    Scrivi(p_, {x, m + 16.5}, kTestoCartiglio,
           TestoScale(foglio_.scale) + QStringLiteral(" — Data: ") + intestazione_.data,
           Qt::AlignLeft | Qt::AlignTop);
  }

  QPointF Punto(double progressiva, double quota, const PianoConfronto& piano) const {
    return {foglio_.X(progressiva), foglio_.Y(quota, piano)};
  }

  // Ground points on the reach's ends are drawn in both neighbouring reaches, so the line is
  // continuous where the datum does not step. Each reach uses its own datum plane, so the line
  // breaks where it does.
  void Tratto(std::size_t t) {
    const TrattoProfilo& tratto = profilo_.tratti[t];
    const PianoConfronto& piano = foglio_.PianoDelTratto(t);
    QPolygonF terreno;
    for (const PuntoProfilo& punto : profilo_.terreno) {
      if (punto.progressiva >= tratto.inizio && punto.progressiva <= tratto.fine) {
        terreno << Punto(punto.progressiva, punto.quota, piano);
      }
    }
    p_.setPen(Penna(kTerreno, kLineaMedia));
    p_.drawPolyline(terreno);
    // Without both inverts and an inner diameter, the ground is still drawn, but the pipe is
    // replaced by a red note 4 mm from the datum line.
    if (!tratto.fondoMonte || !tratto.fondoValle || !tratto.diametroInterno) {
      Scrivi(p_, {foglio_.X((tratto.inizio + tratto.fine) / 2), foglio_.yBaseDisegno - 4},
             kTestoCella, QStringLiteral("non calcolato"), Qt::AlignCenter, kRosso);
      return;
    }
    Tubo(tratto, piano);
  }

  void Tubo(const TrattoProfilo& tratto, const PianoConfronto& piano) {
    const double a = tratto.inizio, b = tratto.fine;
    const double monte = *tratto.fondoMonte, valle = *tratto.fondoValle;
    const double d = *tratto.diametroInterno;
    const double de = tratto.diametroEsterno.value_or(d);
    // The wall is half the difference of the diameters: 0.4 outside and 0.3 inside give 0.05.
    // Without an outer diameter it is 0, and no wall lines are drawn.
    const double parete = (de - d) / 2;
    const QColor colore = ColoreTubo(tratto.gravita);
    QColor riempimento = colore;
    riempimento.setAlphaF(0.12);
    p_.setPen(Qt::NoPen);
    p_.setBrush(riempimento);
    // The bore is filled between invert and crown at each end, in the outcome colour at 12 %
    // opacity.
    p_.drawPolygon(QPolygonF{Punto(a, monte, piano), Punto(b, valle, piano),
                             Punto(b, valle + d, piano), Punto(a, monte + d, piano)});
    p_.setBrush(Qt::NoBrush);
    p_.setPen(Penna(colore, kLineaSpessa));
    p_.drawLine(Punto(a, monte, piano), Punto(b, valle, piano));
    p_.drawLine(Punto(a, monte + d, piano), Punto(b, valle + d, piano));
    if (parete > 0) {
      p_.setPen(Penna(colore, kLineaSottile));
      p_.drawLine(Punto(a, monte - parete, piano), Punto(b, valle - parete, piano));
      p_.drawLine(Punto(a, monte + d + parete, piano), Punto(b, valle + d + parete, piano));
    }
    if (tratto.tirante) {
      p_.setPen(Penna(kAcqua, kLineaMedia, Qt::DashLine));
      // The water level is the invert plus the depth at each end, so it runs parallel to the pipe.
      p_.drawLine(Punto(a, monte + *tratto.tirante, piano),
                  Punto(b, valle + *tratto.tirante, piano));
    }
  }

  // Each datum line, its level written at its start; where it steps, a
  // vertical line at the manhole.
  void Piani() {
    // The first datum line starts at the margin, and each later one at its first manhole. Each
    // ends at its last manhole, or at xOrigine when the profile has no manholes.
    for (std::size_t i = 0; i < foglio_.piani.size(); ++i) {
      const PianoConfronto& piano = foglio_.piani[i];
      const double x0 =
          i == 0 ? foglio_.margine : foglio_.X(profilo_.pozzetti[piano.primo].progressiva);
      const double x1 = profilo_.pozzetti.empty()
                            ? foglio_.xOrigine
                            : foglio_.X(profilo_.pozzetti[piano.ultimo].progressiva);
      p_.setPen(Penna(Qt::black, kLineaMedia));
      p_.drawLine(QPointF(x0, foglio_.yBaseDisegno), QPointF(x1, foglio_.yBaseDisegno));
      const QString testo =
          QStringLiteral("P.C. ") + TestoMetri(piano.quota, locale_) + QStringLiteral(" m s.l.m.");
      // Each plane after the first gets a 6 mm vertical tick where it starts.
      if (i > 0) {
        p_.drawLine(QPointF(x0, foglio_.yBaseDisegno), QPointF(x0, foglio_.yBaseDisegno - 6));
      }
      Scrivi(p_, {x0 + 1, foglio_.yBaseDisegno - 1}, kTestoEtichetta, testo,
             Qt::AlignLeft | Qt::AlignBottom);
    }
  }

  // A manhole is drawn once for each plane whose range holds its index; where two planes share it,
  // it appears at both heights.
  void Pozzetti() {
    for (std::size_t i = 0; i < profilo_.pozzetti.size(); ++i) {
      const PozzettoProfilo& pozzetto = profilo_.pozzetti[i];
      if (!Visibile(pozzetto.progressiva, pozzetto.progressiva)) {
        continue;
      }
      // At a step of the datum the manhole stands on both.
      std::vector<const PianoConfronto*> piani;
      for (const PianoConfronto& piano : foglio_.piani) {
        if (i >= piano.primo && i <= piano.ultimo) {
          piani.push_back(&piano);
        }
      }
      for (const PianoConfronto* piano : piani) {
        Pozzetto(pozzetto, *piano);
      }
    }
  }

  void Pozzetto(const PozzettoProfilo& pozzetto, const PianoConfronto& piano) {
    const double x = foglio_.X(pozzetto.progressiva);
    std::optional<double> fondo;
    // The box reaches the lower of the two inverts.
    for (const auto& f : {pozzetto.fondoArrivo, pozzetto.fondoPartenza}) {
      if (f && (!fondo || *f < *fondo)) {
        fondo = f;
      }
    }
    // The top is the ground level, else the invert, else the plane's level. Without an invert the
    // box has zero height at the top.
    const double cima = pozzetto.quotaTerreno.value_or(fondo.value_or(piano.quota));
    const double yCima = foglio_.Y(cima, piano);
    const double yFondo = fondo ? foglio_.Y(*fondo, piano) : yCima;
    p_.setPen(Penna(Qt::black, kLineaMedia));
    p_.setBrush(Qt::white);
    p_.drawRect(QRectF(x - kLarghezzaPozzetto / 2, yCima, kLarghezzaPozzetto, yFondo - yCima));
    p_.setBrush(Qt::NoBrush);
    p_.setPen(Penna(kGuida, kLineaSottile, Qt::DashLine));
    // A dashed guide joins the invert point to the top edge of the band.
    p_.drawLine(QPointF(x, yFondo), QPointF(x, foglio_.yChitarra));
    Scrivi(p_, {x, yCima - 1}, kTestoNome, QString::fromStdString(pozzetto.nome),
           Qt::AlignHCenter | Qt::AlignBottom, Qt::black, true);
  }

  // The band takes one row per title, bounded by one more horizontal line than there are rows,
  // with a vertical line after the labels' column and thin vertical lines at each visible manhole.
  void Chitarra() {
    const double m = foglio_.margine;
    const double h = foglio_.altezzaRiga;
    const double fine = foglio_.larghezza - m;
    const auto& righe = RigheChitarra();
    const double yFine = foglio_.yChitarra + h * static_cast<double>(righe.size());
    p_.setPen(Penna(Qt::black, kLineaMedia));
    for (std::size_t r = 0; r <= righe.size(); ++r) {
      const double y = foglio_.yChitarra + h * static_cast<double>(r);
      p_.drawLine(QPointF(m, y), QPointF(fine, y));
    }
    p_.drawLine(QPointF(m + foglio_.larghezzaEtichette, foglio_.yChitarra),
                QPointF(m + foglio_.larghezzaEtichette, yFine));
    p_.setPen(Penna(Qt::black, kLineaSottile));
    for (const PozzettoProfilo& pozzetto : profilo_.pozzetti) {
      const double x = foglio_.X(pozzetto.progressiva);
      if (x >= visibile_.left() - 1 && x <= visibile_.right() + 1) {
        p_.drawLine(QPointF(x, foglio_.yChitarra), QPointF(x, yFine));
      }
    }
    // celle is indexed by the same row number as righe, so both lists must keep the same order.
    const auto celle = CelleChitarra(profilo_, locale_);
    for (std::size_t r = 0; r < righe.size(); ++r) {
      const double y = foglio_.yChitarra + h * static_cast<double>(r);
      QString etichetta = QString::fromUtf8(righe[r].titolo);
      // The unit is added in brackets only when it is not empty.
      if (*righe[r].unita != '\0') {
        etichetta += QStringLiteral(" (") + QString::fromUtf8(righe[r].unita) + QLatin1Char(')');
      }
      Scrivi(p_, {m + 2, y + h / 2}, kTestoEtichetta, etichetta, Qt::AlignLeft | Qt::AlignVCenter);
      for (const CellaChitarra& cella : celle[r]) {
        Cella(cella, y);
      }
    }
  }

  void Cella(const CellaChitarra& cella, double y) {
    const double x = foglio_.X(cella.progressiva);
    // The slack here is 20 mm rather than 1, so a text centred just outside the painted area still
    // draws the part that falls inside.
    if (x < visibile_.left() - 20 || x > visibile_.right() + 20) {
      return;
    }
    const double h = foglio_.altezzaRiga;
    // n lines are spread evenly in the row, at h·(i+1)/(n+1): two inverts in an 8 mm row sit at
    // 8/3 and 16/3 mm.
    const double passo = h / static_cast<double>(cella.righe.size() + 1);
    for (std::size_t i = 0; i < cella.righe.size(); ++i) {
      Scrivi(p_, {x, y + passo * static_cast<double>(i + 1)}, kTestoCella, cella.righe[i]);
    }
  }

  QPainter& p_;
  const Profilo& profilo_;
  const Foglio& foglio_;
  const Intestazione& intestazione_;
  const QLocale& locale_;
  // Kept by value, since a null argument is replaced by the whole sheet.
  QRectF visibile_;
};

}  // namespace

// Scales as drawings write them, without a thousands separator: 1:1000.
QString TestoScale(const Scale& scale) {
  // The 'g' format with ten significant digits writes no group separator, so 1000 stays 1:1000 in
  // any locale.
  return QStringLiteral("Scala orizzontale 1:") + QString::number(scale.orizzontale, 'g', 10) +
         QStringLiteral(", verticale 1:") + QString::number(scale.verticale, 'g', 10);
}

void DisegnaFoglio(QPainter& pittore, const Profilo& profilo, const Foglio& foglio,
                   const Intestazione& intestazione, const QLocale& locale,
                   const QRectF& visibile) {
  Disegnatore(pittore, profilo, foglio, intestazione, locale, visibile).Disegna();
}
