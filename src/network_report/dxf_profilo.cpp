// The profile for CAD, written with GDAL's DXF driver. The driver writes a
// single layer: each feature's Layer field names its CAD layer. Its default
// header declares inches; ours, built in, declares metres.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "network_report/chitarra.h"
#include "network_report/esporta_profilo.h"

namespace {

// This clearance is applied by PianoUnico once, to the lowest level of the whole path, so the DXF
// has a single datum where the paper sheet may have several.
constexpr double kFrancoPiano = 1;  // m under the lowest invert, as on paper
// Paper millimetres, which Carta turns into drawing metres: at 1:1000 the 48 mm label column spans
// 48 m to the left of the path's head.
constexpr double kAltezzaRigaMm = 9;
constexpr double kTestoMm = 2;
constexpr double kEtichetteMm = 48;

// Deleter for the dataset's unique_ptr, so every return after Create closes the dataset through
// GDALClose.
struct ChiudiDataset {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};

// Writes features in the profile's frame: x the distance along the path, y
// the level times the exaggeration; lengths on paper (mm) become metres at
// the horizontal scale.
class ScrittoreDxf {
 public:
  // At horizontal 1:1000 one paper millimetre is one real metre, so metriPerMm_ is 1 and
  // Carta(2.5) gives 2.5; at 1:1000 over 1:100 the exaggeration is 10.
  ScrittoreDxf(OGRLayer* strato, const DisegnoProfilo& disegno)
      : strato_(strato),
        esagerazione_(disegno.scale.Esagerazione()),
        metriPerMm_(disegno.scale.orizzontale / 1000) {}

  // With exaggeration 10, a level of 105.3 m lands at y 1053.
  double Y(double quota) const { return quota * esagerazione_; }
  double Carta(double mm) const { return mm * metriPerMm_; }

  // Writes a polyline on the named CAD layer and returns false only when the layer rejects the
  // feature.
  bool Linea(const char* strato, const std::vector<std::pair<double, double>>& punti) {
    // Fewer than two points writes nothing and still counts as success, so an empty ground profile
    // does not fail the export.
    if (punti.size() < 2) {
      return true;
    }
    OGRLineString linea;
    for (const auto& [x, y] : punti) {
      linea.addPoint(x, y);
    }
    OGRFeature elemento(strato_->GetLayerDefn());
    elemento.SetField("Layer", strato);
    elemento.SetGeometry(&linea);
    return strato_->CreateFeature(&elemento) == OGRERR_NONE;
  }

  // A text entity, centred on x, y, of the height it has on paper.
  bool Testo(const char* strato, double x, double y, const QString& testo, double altezzaMm,
             bool aSinistra = false) {
    if (testo.isEmpty()) {
      return true;
    }
    // The style string wraps the text in double quotes, so a double quote inside it would end the
    // text early; it becomes a single quote instead.
    QString sicuro = testo;
    sicuro.replace(QLatin1Char('"'), QLatin1Char('\''));
    // In the OGR style string, s with the g suffix is the height in drawing units, which are
    // metres here; p is the anchor, 4 the middle of the left edge and 5 the centre.
    const QString stile = QStringLiteral("LABEL(f:\"Arial\",t:\"%1\",s:%2g,p:%3)")
                              .arg(sicuro)
                              .arg(Carta(altezzaMm), 0, 'f', 3)
                              .arg(aSinistra ? 4 : 5);
    OGRPoint punto(x, y);
    OGRFeature elemento(strato_->GetLayerDefn());
    elemento.SetField("Layer", strato);
    elemento.SetGeometry(&punto);
    elemento.SetStyleString(stile.toUtf8().constData());
    return strato_->CreateFeature(&elemento) == OGRERR_NONE;
  }

 private:
  OGRLayer* strato_;
  double esagerazione_;
  double metriPerMm_;
};

// Takes the lowest of the ground levels and inverts, subtracts one metre and floors: a lowest
// level of 102.4 gives 101. A profile with no levels gives 0.
double PianoUnico(const Profilo& profilo) {
  double minimo = std::numeric_limits<double>::infinity();
  for (const PuntoProfilo& punto : profilo.terreno) {
    minimo = std::min(minimo, punto.quota);
  }
  for (const TrattoProfilo& tratto : profilo.tratti) {
    for (const auto& fondo : {tratto.fondoMonte, tratto.fondoValle}) {
      if (fondo) {
        minimo = std::min(minimo, *fondo);
      }
    }
  }
  return std::isfinite(minimo) ? std::floor(minimo - kFrancoPiano) : 0;
}

bool ScriviTratti(ScrittoreDxf& dxf, const Profilo& profilo) {
  bool riuscito = true;
  std::vector<std::pair<double, double>> terreno;
  for (const PuntoProfilo& punto : profilo.terreno) {
    terreno.emplace_back(punto.progressiva, dxf.Y(punto.quota));
  }
  // The call comes before the && so each entity is still written after an earlier failure;
  // riuscito only remembers that something failed.
  riuscito = dxf.Linea("TERRENO", terreno) && riuscito;
  for (const TrattoProfilo& t : profilo.tratti) {
    // A reach missing either invert or the inner diameter draws nothing, while the ground line is
    // still drawn.
    if (!t.fondoMonte || !t.fondoValle || !t.diametroInterno) {
      continue;
    }
    const double a = t.inizio, b = t.fine, m = *t.fondoMonte, v = *t.fondoValle;
    const double d = *t.diametroInterno;
    riuscito = dxf.Linea("TUBAZIONE", {{a, dxf.Y(m)}, {b, dxf.Y(v)}}) && riuscito;
    // The crown is the invert plus the inner diameter at each end, so the pipe appears as two
    // parallel lines.
    riuscito = dxf.Linea("TUBAZIONE", {{a, dxf.Y(m + d)}, {b, dxf.Y(v + d)}}) && riuscito;
    if (t.tirante) {
      riuscito =
          dxf.Linea("PELO_LIBERO", {{a, dxf.Y(m + *t.tirante)}, {b, dxf.Y(v + *t.tirante)}}) &&
          riuscito;
    }
  }
  return riuscito;
}

bool ScriviPozzetti(ScrittoreDxf& dxf, const Profilo& profilo, double piano) {
  bool riuscito = true;
  for (const PozzettoProfilo& p : profilo.pozzetti) {
    // Takes the lower of the two inverts; an absent one counts as infinity, so min picks the one
    // present or stays infinite when both are missing.
    double fondo = std::min(p.fondoArrivo.value_or(INFINITY), p.fondoPartenza.value_or(INFINITY));
    // The top is the ground level, else the invert, else the datum; the bottom is the invert, else
    // the top. A manhole with no levels becomes a zero-length line on the datum.
    const double cima = p.quotaTerreno.value_or(std::isfinite(fondo) ? fondo : piano);
    fondo = std::isfinite(fondo) ? fondo : cima;
    riuscito =
        dxf.Linea("POZZETTI", {{p.progressiva, dxf.Y(cima)}, {p.progressiva, dxf.Y(fondo)}}) &&
        riuscito;
    // The name sits 3 paper mm above the top, centred on the manhole.
    riuscito = dxf.Testo("TESTI", p.progressiva, dxf.Y(cima) + dxf.Carta(3),
                         QString::fromStdString(p.nome), 2.5) &&
               riuscito;
  }
  return riuscito;
}

// The datum line and, under it, the band: its rows, the labels on the left,
// the texts at the manholes and the middles of the reaches.
bool ScriviChitarra(ScrittoreDxf& dxf, const DisegnoProfilo& disegno, double piano) {
  const Profilo& profilo = disegno.profilo;
  // The band reaches left of the path's head by the label column, so its lines start at a negative
  // x.
  const double inizio = -dxf.Carta(kEtichetteMm);
  const double fine = profilo.Lunghezza();
  const double yPiano = dxf.Y(piano);
  bool riuscito = dxf.Linea("CHITARRA", {{inizio, yPiano}, {fine, yPiano}});
  // The datum's label sits 2 mm above its line, anchored at the left end, with the level formatted
  // in the report's locale.
  riuscito = dxf.Testo("TESTI", inizio, yPiano + dxf.Carta(2),
                       QStringLiteral("P.C. ") + TestoMetri(piano, disegno.locale) +
                           QStringLiteral(" m s.l.m."),
                       2.5, true) &&
             riuscito;
  const double h = dxf.Carta(kAltezzaRigaMm);
  // The band's top is 6 paper mm below the datum line.
  const double yChitarra = yPiano - dxf.Carta(6);
  const auto& righe = RigheChitarra();
  // The <= draws righe.size()+1 lines, the top of each row plus the bottom of the last: 11 rows
  // give 12 lines.
  for (std::size_t r = 0; r <= righe.size(); ++r) {
    const double y = yChitarra - h * static_cast<double>(r);
    riuscito = dxf.Linea("CHITARRA", {{inizio, y}, {fine, y}}) && riuscito;
  }
  const double yFine = yChitarra - h * static_cast<double>(righe.size());
  for (const PozzettoProfilo& p : profilo.pozzetti) {
    riuscito =
        dxf.Linea("CHITARRA", {{p.progressiva, yChitarra}, {p.progressiva, yFine}}) && riuscito;
  }
  // celle is indexed by row in RigheChitarra's order; each cell's texts are centred on its
  // progressiva.
  const auto celle = CelleChitarra(profilo, disegno.locale);
  for (std::size_t r = 0; r < righe.size(); ++r) {
    const double y = yChitarra - h * static_cast<double>(r);
    QString etichetta = QString::fromUtf8(righe[r].titolo);
    // A unit is added in brackets only when it is not empty, as in "Pendenze (‰)".
    if (*righe[r].unita != '\0') {
      etichetta += QStringLiteral(" (") + QString::fromUtf8(righe[r].unita) + QLatin1Char(')');
    }
    riuscito =
        dxf.Testo("CHITARRA", inizio + dxf.Carta(2), y - h / 2, etichetta, 2.5, true) && riuscito;
    for (const CellaChitarra& cella : celle[r]) {
      const double passo = h / static_cast<double>(cella.righe.size() + 1);
      for (std::size_t i = 0; i < cella.righe.size(); ++i) {
        riuscito = dxf.Testo("CHITARRA", cella.progressiva, y - passo * static_cast<double>(i + 1),
                             cella.righe[i], kTestoMm) &&
                   riuscito;
      }
    }
  }
  return riuscito;
}

std::string Errore(const std::filesystem::path& percorso, const std::string& motivo) {
  return "Impossibile scrivere il profilo " + percorso.string() + ": " + motivo + ".";
}

std::string MotivoGdal() {
  const char* messaggio = CPLGetLastErrorMsg();
  // When GDAL has left no message, a generic one is used.
  return messaggio != nullptr && *messaggio != '\0' ? messaggio : "errore di GDAL";
}

}  // namespace

// The header template, from the program's resources to a file GDAL reads.
// Outside any namespace, as Qt's resource initialisation must be.
static bool CopiaIntestazione(const QString& destinazione) {
  // Registers the compiled-in resources so the template can be read. The template is copied to a
  // real file because the driver's HEADER option takes a path.
  Q_INIT_RESOURCE(rete_report);
  return QFile::copy(QStringLiteral(":/network_report/intestazione_metri.dxf"), destinazione);
}

std::string EsportaDxf(const DisegnoProfilo& disegno, const std::filesystem::path& percorso) {
  // An empty path is reported before GDAL or the disk is touched.
  if (disegno.profilo.tratti.empty()) {
    return Errore(percorso, "la rete non ha un percorso da disegnare");
  }
  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("DXF");
  // The temporary directory sits beside the target so the final rename stays on one filesystem; a
  // bare file name uses the current directory. The directory and whatever is left in it are
  // removed when cartella goes out of scope.
  QTemporaryDir cartella(QString::fromStdString(
      (percorso.parent_path().empty() ? std::filesystem::path(".") : percorso.parent_path())
          .string() +
      "/.zezu-dxf-XXXXXX"));
  if (driver == nullptr || !cartella.isValid()) {
    return Errore(percorso, driver == nullptr ? "GDAL non ha il driver DXF"
                                              : cartella.errorString().toStdString());
  }
  const QString intestazione = cartella.filePath(QStringLiteral("intestazione.dxf"));
  if (!CopiaIntestazione(intestazione)) {
    return Errore(percorso, "manca il modello d'intestazione");
  }
  const std::string temporaneo = cartella.filePath(QStringLiteral("profilo.dxf")).toStdString();
  // HEADER makes the driver start from the metre template; the option list ends with a null
  // pointer, as GDAL requires.
  const std::string opzione = "HEADER=" + intestazione.toStdString();
  const char* opzioni[] = {opzione.c_str(), nullptr};
  // Clears GDAL's error state so the later checks see only errors raised by this export.
  CPLErrorReset();
  std::unique_ptr<GDALDataset, ChiudiDataset> dataset(
      driver->Create(temporaneo.c_str(), 0, 0, 0, GDT_Unknown, opzioni));
  OGRLayer* strato =
      dataset ? dataset->CreateLayer("entities", nullptr, wkbUnknown, nullptr) : nullptr;
  if (strato == nullptr) {
    return Errore(percorso, MotivoGdal());
  }
  ScrittoreDxf dxf(strato, disegno);
  const double piano = PianoUnico(disegno.profilo);
  bool riuscito = ScriviTratti(dxf, disegno.profilo);
  riuscito = ScriviPozzetti(dxf, disegno.profilo, piano) && riuscito;
  riuscito = ScriviChitarra(dxf, disegno, piano) && riuscito;
  // The message is read before closing, but the error type is checked after closing, so a failure
  // while the driver writes the file also fails the export.
  const std::string motivo = MotivoGdal();
  dataset.reset();  // the driver writes the file when it is closed
  if (!riuscito || CPLGetLastErrorType() >= CE_Failure) {
    return Errore(percorso, motivo);
  }
  std::error_code errore;
  // Only a complete file is moved to percorso; on any earlier return the target is not touched.
  std::filesystem::rename(temporaneo, percorso, errore);
  if (errore) {
    return Errore(percorso, errore.message());
  }
  return {};
}
