/*
 * Writes the profile's sheet to PDF or SVG through Qt painters, passes DXF to EsportaDxf, and
 * renders the sheet to an image. ScriviSuFile is the shared path for PDF and SVG: it refuses a
 * profile without reaches, opens a QSaveFile, lays the sheet out with ImpaginaProfilo and hands a
 * device lambda a callback that draws it. Each lambda sets up its generator on the save file and
 * calls Dipingi, which scales the painter so one unit is one millimetre before DisegnaFoglio
 * draws. The file is committed only when both painting and saving succeed; otherwise the target is
 * left untouched.
 */
#include "network_report/esporta_profilo.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <functional>

namespace {

constexpr double kMmPerPollice = 25.4;
// Fine enough that a line of 0.13 mm is drawn as it is.
constexpr int kPuntiPdf = 1200;
// Ten pixels a millimetre: a sheet of whole millimetres has whole pixels,
// so the SVG's width and height in mm are the sheet's exactly.
constexpr int kPuntiSvg = 254;

QString Percorso(const std::filesystem::path& percorso) {
  return QString::fromStdString(percorso.string());
}

std::string Errore(const std::filesystem::path& percorso, const QString& motivo) {
  return "Impossibile scrivere il profilo " + percorso.string() + ": " + motivo.toStdString() + ".";
}

// An empty string means the profile has reaches to draw.
std::string Vuoto(const DisegnoProfilo& disegno, const std::filesystem::path& percorso) {
  return disegno.profilo.tratti.empty()
             ? Errore(percorso, QStringLiteral("la rete non ha un percorso da disegnare"))
             : std::string();
}

// Draws the sheet on a device whose painter starts in its own units, at
// punti per inch, and commits the file only when the painting ended well.
std::string ScriviSuFile(
    const DisegnoProfilo& disegno, const std::filesystem::path& percorso,
    const std::function<bool(QSaveFile&, const Foglio&, const std::function<void(QPainter&)>&)>&
        dispositivo) {
  if (std::string errore = Vuoto(disegno, percorso); !errore.empty()) {
    return errore;
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit.
  QSaveFile file(Percorso(percorso));
  if (!file.open(QIODevice::WriteOnly)) {
    return Errore(percorso, file.errorString());
  }
  const Foglio foglio = ImpaginaProfilo(disegno.profilo, disegno.scale);
  const auto disegna = [&](QPainter& pittore) {
    DisegnaFoglio(pittore, disegno.profilo, foglio, disegno.intestazione, disegno.locale);
  };
  if (!dispositivo(file, foglio, disegna)) {
    // Discards the partial output, so any file already at percorso stays as it was.
    file.cancelWriting();
    return Errore(percorso, QStringLiteral("il disegno non è riuscito"));
  }
  if (!file.commit()) {
    return Errore(percorso, file.errorString());
  }
  return {};
}

bool Dipingi(QPaintDevice& dispositivo, double punti,
             const std::function<void(QPainter&)>& disegna) {
  QPainter pittore;
  if (!pittore.begin(&dispositivo)) {
    return false;
  }
  // Device units per mm are dpi / 25.4: at 1200 dpi about 47.2 units, so DisegnaFoglio's
  // millimetre coordinates come out at true size. The return value is end()'s, which is false when
  // the device reports a failure.
  pittore.scale(punti / kMmPerPollice, punti / kMmPerPollice);
  disegna(pittore);
  return pittore.end();
}

}  // namespace

std::string EsportaPdf(const DisegnoProfilo& disegno, const std::filesystem::path& percorso) {
  return ScriviSuFile(
      disegno, percorso,
      [&](QSaveFile& file, const Foglio& foglio, const std::function<void(QPainter&)>& disegna) {
        QPdfWriter pdf(&file);
        pdf.setResolution(kPuntiPdf);
        pdf.setCreator(QStringLiteral("ZEZU"));
        pdf.setTitle(QStringLiteral("Profilo longitudinale ") +
                     QString::fromStdString(disegno.profilo.Descrizione()));
        // ExactMatch keeps the custom size instead of snapping to a standard page, and zero
        // margins put the painter's origin at the sheet's corner.
        pdf.setPageSize(QPageSize(QSizeF(foglio.larghezza, foglio.altezza), QPageSize::Millimeter,
                                  QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        return Dipingi(pdf, kPuntiPdf, disegna);
      });
}

std::string EsportaSvg(const DisegnoProfilo& disegno, const std::filesystem::path& percorso) {
  return ScriviSuFile(
      disegno, percorso,
      [&](QSaveFile& file, const Foglio& foglio, const std::function<void(QPainter&)>& disegna) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setResolution(kPuntiSvg);
        const double pixel = kPuntiSvg / kMmPerPollice;
        // The pixel size is rounded up to whole pixels, and the view box uses the same pixel
        // units.
        svg.setSize(QSize(static_cast<int>(std::ceil(foglio.larghezza * pixel)),
                          static_cast<int>(std::ceil(foglio.altezza * pixel))));
        svg.setViewBox(QRectF(0, 0, foglio.larghezza * pixel, foglio.altezza * pixel));
        svg.setTitle(QStringLiteral("Profilo longitudinale ") +
                     QString::fromStdString(disegno.profilo.Descrizione()));
        return Dipingi(svg, kPuntiSvg, disegna);
      });
}

std::string EsportaProfilo(const DisegnoProfilo& disegno, const std::filesystem::path& percorso) {
  std::string estensione = percorso.extension().string();
  // Lowercased so that ".PDF" and ".Svg" are accepted too.
  std::transform(estensione.begin(), estensione.end(), estensione.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (estensione == ".pdf") {
    return EsportaPdf(disegno, percorso);
  }
  if (estensione == ".svg") {
    return EsportaSvg(disegno, percorso);
  }
  if (estensione == ".dxf") {
    return EsportaDxf(disegno, percorso);
  }
  return Errore(percorso, QStringLiteral("il profilo si scrive in PDF, SVG o DXF"));
}

QImage ImmagineProfilo(const DisegnoProfilo& disegno, int larghezzaMassima, double punti) {
  const Foglio foglio = ImpaginaProfilo(disegno.profilo, disegno.scale);
  // The dpi is capped so the width fits: a 420 mm sheet at most 1000 px wide allows 1000 × 25.4 /
  // 420 ≈ 60.5 dpi, below a requested 150, which gives an image about 1000 px wide.
  const double dpi = std::min(punti, larghezzaMassima * kMmPerPollice / foglio.larghezza);
  const double pixel = dpi / kMmPerPollice;
  QImage immagine(static_cast<int>(std::ceil(foglio.larghezza * pixel)),
                  static_cast<int>(std::ceil(foglio.altezza * pixel)), QImage::Format_RGB32);
  // Dots per metre are pixels per mm × 1000, about 2381 in that case, so viewers know the image's
  // physical size.
  immagine.setDotsPerMeterX(static_cast<int>(std::lround(dpi / kMmPerPollice * 1000)));
  immagine.setDotsPerMeterY(immagine.dotsPerMeterX());
  // The image starts with undefined pixels, and the sheet is painted over a white ground.
  immagine.fill(Qt::white);
  Dipingi(immagine, dpi, [&](QPainter& pittore) {
    DisegnaFoglio(pittore, disegno.profilo, foglio, disegno.intestazione, disegno.locale);
  });
  return immagine;
}
