/*
 * Imports a drawn network from vector files read with OGR. It opens the line file, picks its layer
 * and settles its coordinate system, which must be projected in metres. Each usable line feature
 * becomes a drawn line with its name and numbers. When a point file is given, its features become
 * surveyed points moved into the lines' system. Everything is then handed to ComponiRete with the
 * tolerance, and the EPSG code is recorded. A feature that cannot be used is skipped with a
 * message naming it, while a bad request or unreadable file stops everything with an
 * ErroreImportazione; StratiVettoriali lists a file's layers for the dialog.
 */
#include "network/importa_gis.h"

#include <ogr_spatialref.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "network/campi_importazione.h"
#include "network/gdal_rete.h"
#include "network/rete_disegnata.h"
#include "network/sorgente_vettoriale.h"
#include "network/virgolette.h"

// Reading the drawn network's layers with OGR into plain values; how they
// become manholes and reaches is ComponiRete's.

namespace {

using Tipo = ErroreImportazione::Tipo;

// The DXF field that names an entity's classes: an arc is "…AcDbCircle:AcDbArc".
// OGR reads an arc or a circle as a line of many vertices, and this field is
// all that tells it apart; a drawing without the classes (older than AutoCAD
// R13) does not say, and its arcs come in as lines with bends.
constexpr const char* kCampoClassiCad = "SubClasses";

// The system a layer's coordinates are in: its own, or for a source that
// records none the one the designer gives. GIS order (east, north) whatever
// the authority says.
std::variant<OGRSpatialReference, ErroreImportazione> Sistema(const SorgenteStrato& sorgente,
                                                              const std::string& percorso,
                                                              std::optional<int> epsg) {
  // A system recorded by the source wins, and opzioni.epsg is then ignored; the given code is only
  // looked up when the layer has none.
  OGRSpatialReference sistema;
  if (sorgente.sistema != nullptr) {
    sistema = *sorgente.sistema;
  } else if (!epsg) {
    return ErroreImportazione{
        Tipo::Uso, "Lo strato " + Virgolette(sorgente.nome) + " del file " + Virgolette(percorso) +
                       " non registra il suo sistema di riferimento: indicalo (--sistema EPSG:N "
                       "dalla riga di comando, il sistema nella finestra d'importazione)."};
  } else if (sistema.importFromEPSG(*epsg) != OGRERR_NONE) {
    return ErroreImportazione{Tipo::Uso, "Il sistema di riferimento EPSG:" + std::to_string(*epsg) +
                                             " non è conosciuto."};
  }
  // Set on both branches, so that Transform in Posizione and any later use take x as east and y as
  // north, even for systems whose authority lists latitude first.
  sistema.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return sistema;
}

// First the code the system names itself, then a guess from its definition; nullopt from both
// leads Importa to add a message rather than fail.
std::optional<int> Epsg(const OGRSpatialReference& sistema) {
  if (const auto codice = CodiceEpsg(sistema)) {
    return codice;
  }
  // A Shapefile's .prj names no authority: the system may still be a known one.
  OGRSpatialReference riconosciuto(sistema);
  // AutoIdentifyEPSG changes the object it runs on, and the lines' system is const, so the guess
  // runs on a copy.
  if (riconosciuto.AutoIdentifyEPSG() == OGRERR_NONE) {
    return CodiceEpsg(riconosciuto);
  }
  return std::nullopt;
}

// Layers without the classes field, that is anything but a DXF, answer false, so none of their
// lines is taken for an arc. A substring match is used because the field lists the whole chain of
// classes.
bool Arco(const OGRFeature& elemento) {
  const int campo = elemento.GetFieldIndex(kCampoClassiCad);
  if (campo < 0) {
    return false;
  }
  const char* classi = elemento.GetFieldAsString(campo);
  return std::strstr(classi, "AcDbCircle") != nullptr ||
         std::strstr(classi, "AcDbEllipse") != nullptr;
}

// A line's vertices, or why it is none.
std::variant<std::vector<PuntoPiano>, std::string> Vertici(const OGRFeature& elemento) {
  const OGRGeometry* geometria = elemento.GetGeometryRef();
  if (geometria == nullptr || geometria->IsEmpty()) {
    return "non ha geometria";
  }
  // Checked before the geometry type, because OGR gives arcs as line strings and the switch alone
  // would accept them.
  if (Arco(elemento)) {
    return "è un arco o un cerchio";
  }
  const OGRLineString* linea = nullptr;
  switch (wkbFlatten(geometria->getGeometryType())) {
    case wkbLineString:
      linea = geometria->toLineString();
      break;
    case wkbMultiLineString:
      // A multiline of exactly one part is taken as that part; any other count is refused and
      // reported, for example "è una linea in 2 parti".
      if (const int parti = geometria->toMultiLineString()->getNumGeometries(); parti != 1) {
        return "è una linea in " + std::to_string(parti) + " parti";
      }
      linea = geometria->toMultiLineString()->getGeometryRef(0);
      break;
    case wkbCircularString:
    case wkbCompoundCurve:
    case wkbMultiCurve:
      return "è un arco o una curva";
    default:
      return "non è una linea";
  }
  std::vector<PuntoPiano> vertici;
  // Only X and Y are kept; any Z on the vertices is dropped, and every vertex, bends included, is
  // carried over in drawing order.
  for (const OGRPoint& punto : *linea) {
    vertici.push_back({punto.getX(), punto.getY()});
  }
  return vertici;
}

// The numbers of a feature into the fields of its value, each one that does
// not read left empty and listed.
template <typename Valori>
void LeggiNumeri(const OGRFeature& elemento, const CampiStrato& campi,
                 std::span<std::optional<double> Valori::*const> membri, Valori& valori,
                 const std::string& prefisso, std::vector<std::string>& messaggi) {
  // membri[i] goes with indici[i + 1] and nomi[i + 1], since slot 0 of the found fields is the
  // name. The member is assigned whether or not the value reads, so nothing earlier survives in
  // it.
  for (std::size_t i = 0; i < membri.size(); ++i) {
    const int indice = campi.indici[i + 1];  // the name comes first
    const ValoreLetto letto = LeggiValore(elemento, indice);
    valori.*membri[i] = letto.valore;
    if (!letto.letto) {
      messaggi.push_back(prefisso + "il valore " + Virgolette(LeggiTesto(elemento, indice)) +
                         " del campo " + Virgolette(campi.nomi[i + 1]) +
                         " non si legge; lasciato vuoto.");
    }
  }
}

constexpr std::optional<double> Tratto::*kNumeriTratto[] = {
    &Tratto::area, &Tratto::coeffAfflusso, &Tratto::abitanti, &Tratto::pendenza, &Tratto::diametro};
constexpr std::optional<double> Pozzetto::*kNumeriPozzetto[] = {&Pozzetto::quotaTerreno,
                                                                &Pozzetto::quotaRecapito};
// Only the counts are checked: the members must follow the keys after the name in the same order
// by hand, or values land in the wrong fields.
static_assert(std::size(kNumeriTratto) + 1 == std::size(kChiaviCampiTratti));
static_assert(std::size(kNumeriPozzetto) + 1 == std::size(kChiaviCampiPozzetti));

std::optional<ErroreImportazione> LeggiLinee(const SorgenteStrato& sorgente,
                                             const CampiImportazione& mappa, ReteDisegnata& disegno,
                                             std::vector<std::string>& messaggi) {
  // Fields are resolved before any feature is read, so a missing or unknown field stops the import
  // with no line taken.
  auto campi =
      TrovaCampi(*sorgente.strato->GetLayerDefn(), sorgente.nome, kChiaviCampiTratti, mappa);
  if (auto* errore = std::get_if<ErroreImportazione>(&campi)) {
    return *errore;
  }
  const CampiStrato& trovati = std::get<CampiStrato>(campi);
  disegno.stratoLinee = sorgente.nome;
  // A refused feature adds one message and no line; the rest of the layer still goes on.
  sorgente.PerOgniElemento([&](const OGRFeature& elemento) {
    const std::string prefisso = SuElemento(elemento.GetFID(), sorgente.nome);
    auto vertici = Vertici(elemento);
    if (const auto* motivo = std::get_if<std::string>(&vertici)) {
      messaggi.push_back(prefisso + *motivo + "; tralasciato.");
      return;
    }
    LineaDisegnata& linea = disegno.linee.emplace_back();
    linea.elemento = elemento.GetFID();
    linea.vertici = std::move(std::get<std::vector<PuntoPiano>>(vertici));
    linea.nome = LeggiTesto(elemento, trovati.indici[0]);
    // An unnamed line is named after its feature number: FID 7 becomes "T7".
    if (linea.nome.empty()) {
      linea.nome = "T" + std::to_string(linea.elemento);
    }
    LeggiNumeri<Tratto>(elemento, trovati, kNumeriTratto, linea.valori, prefisso, messaggi);
  });
  return std::nullopt;
}

// A surveyed point's position in the lines' system, or why it has none.
std::variant<PuntoPiano, std::string> Posizione(const OGRFeature& elemento,
                                                OGRCoordinateTransformation* trasformazione) {
  const OGRGeometry* geometria = elemento.GetGeometryRef();
  if (geometria == nullptr || geometria->IsEmpty()) {
    return "non ha geometria";
  }
  const OGRwkbGeometryType tipo = wkbFlatten(geometria->getGeometryType());
  // A multipoint holding a single point is taken as that point; one with several points is refused
  // like any other non-point.
  if (tipo == wkbMultiPoint && geometria->toMultiPoint()->getNumGeometries() == 1) {
    geometria = geometria->toMultiPoint()->getGeometryRef(0);
  } else if (tipo != wkbPoint) {
    return "non è un punto";
  }
  double x = geometria->toPoint()->getX();
  double y = geometria->toPoint()->getY();
  // A point the transformation cannot take is this point's problem, not the
  // file's: its own guard keeps GDAL's failure from failing the import.
  const ErroriGdal suoi;
  // Transform writes the moved coordinates back into x and y.
  if (trasformazione != nullptr && !trasformazione->Transform(1, &x, &y)) {
    return "non si porta nel sistema di riferimento delle linee";
  }
  return PuntoPiano{x, y};
}

// Frees a transformation made by OGRCreateCoordinateTransformation through OGR's own destroy call,
// for the unique_ptr below.
struct CancellaTrasformazione {
  void operator()(OGRCoordinateTransformation* t) const {
    OGRCoordinateTransformation::DestroyCT(t);
  }
};

// Called only when opzioni.filePozzetti is set, which it dereferences. The points may be in a
// system other than the lines', and are moved into sistemaLinee.
std::optional<ErroreImportazione> LeggiPunti(const OpzioniImportazione& opzioni,
                                             const OGRSpatialReference& sistemaLinee,
                                             ReteDisegnata& disegno,
                                             std::vector<std::string>& messaggi) {
  auto aperto = ApriFileVettoriale(*opzioni.filePozzetti);
  if (auto* errore = std::get_if<ErroreImportazione>(&aperto)) {
    return *errore;
  }
  const FileVettoriale& file = std::get<FileVettoriale>(aperto);
  auto scelto = ScegliStrato(file, opzioni.stratoPozzetti, false);
  if (auto* errore = std::get_if<ErroreImportazione>(&scelto)) {
    return *errore;
  }
  const SorgenteStrato& sorgente = std::get<SorgenteStrato>(scelto);
  auto sistema = Sistema(sorgente, file.percorso, opzioni.epsg);
  if (auto* errore = std::get_if<ErroreImportazione>(&sistema)) {
    return *errore;
  }
  const OGRSpatialReference& sistemaPunti = std::get<OGRSpatialReference>(sistema);
  std::unique_ptr<OGRCoordinateTransformation, CancellaTrasformazione> trasformazione;
  // With the same system no transformation is made, and Posizione gets null and keeps the
  // coordinates as read.
  if (!sistemaPunti.IsSame(&sistemaLinee)) {
    trasformazione.reset(OGRCreateCoordinateTransformation(&sistemaPunti, &sistemaLinee));
    if (!trasformazione) {
      return ErroreImportazione{Tipo::Lettura, "I punti dello strato " + Virgolette(sorgente.nome) +
                                                   " non si portano nel sistema delle linee."};
    }
  }
  auto campi = TrovaCampi(*sorgente.strato->GetLayerDefn(), sorgente.nome, kChiaviCampiPozzetti,
                          opzioni.campi);
  if (auto* errore = std::get_if<ErroreImportazione>(&campi)) {
    return *errore;
  }
  const CampiStrato& trovati = std::get<CampiStrato>(campi);
  disegno.stratoPunti = sorgente.nome;
  sorgente.PerOgniElemento([&](const OGRFeature& elemento) {
    const std::string prefisso = SuElemento(elemento.GetFID(), sorgente.nome);
    auto posizione = Posizione(elemento, trasformazione.get());
    if (const auto* motivo = std::get_if<std::string>(&posizione)) {
      messaggi.push_back(prefisso + *motivo + "; tralasciato.");
      return;
    }
    PuntoRilevato& punto = disegno.punti.emplace_back();
    punto.elemento = elemento.GetFID();
    punto.posizione = std::get<PuntoPiano>(posizione);
    // Unlike a line, a point keeps an empty name when the field is empty or absent.
    punto.valori.nome = LeggiTesto(elemento, trovati.indici[0]);
    LeggiNumeri<Pozzetto>(elemento, trovati, kNumeriPozzetto, punto.valori, prefisso, messaggi);
  });
  return std::nullopt;
}

std::variant<Importazione, ErroreImportazione> Importa(const OpzioniImportazione& opzioni) {
  // Written as a negated comparison so that NaN, for which > 0 is false, is refused too; isfinite
  // then refuses infinity. A tolerance of 0 or -1 fails here.
  if (!(opzioni.tolleranza > 0) || !std::isfinite(opzioni.tolleranza)) {
    return ErroreImportazione{Tipo::Uso, "La tolleranza deve essere maggiore di zero."};
  }
  // The keys are checked before any file is opened, so a wrong key costs no reading.
  if (auto errore = ControllaChiavi(opzioni.campi)) {
    return *errore;
  }
  auto aperto = ApriFileVettoriale(opzioni.fileLinee);
  if (auto* errore = std::get_if<ErroreImportazione>(&aperto)) {
    return *errore;
  }
  const FileVettoriale& file = std::get<FileVettoriale>(aperto);
  auto scelto = ScegliStrato(file, opzioni.strato, true);
  if (auto* errore = std::get_if<ErroreImportazione>(&scelto)) {
    return *errore;
  }
  const SorgenteStrato& linee = std::get<SorgenteStrato>(scelto);
  auto sistema = Sistema(linee, file.percorso, opzioni.epsg);
  if (auto* errore = std::get_if<ErroreImportazione>(&sistema)) {
    return *errore;
  }
  const OGRSpatialReference& sistemaLinee = std::get<OGRSpatialReference>(sistema);
  // Refused here because the tolerance is in metres and would mean nothing in degrees.
  if (!SistemaInMetri(sistemaLinee)) {
    return ErroreImportazione{Tipo::Lettura,
                              "Lo strato " + Virgolette(linee.nome) +
                                  " non è in un sistema proiettato in metri (è in gradi o in altre "
                                  "unità): serve un sistema proiettato in metri, per esempio UTM."};
  }
  Importazione importazione;
  ReteDisegnata disegno;
  // Lines come first, so their messages precede the points' and the points can be moved into the
  // lines' system.
  if (auto errore = LeggiLinee(linee, opzioni.campi, disegno, importazione.messaggi)) {
    return *errore;
  }
  if (opzioni.filePozzetti) {
    if (auto errore = LeggiPunti(opzioni, sistemaLinee, disegno, importazione.messaggi)) {
      return *errore;
    }
  }
  // ComponiRete builds the network and its messages from the drawing; the EPSG code is set
  // afterwards, on the network it produced.
  ComponiRete(disegno, opzioni.tolleranza, importazione);
  importazione.rete.epsg = Epsg(sistemaLinee);
  if (!importazione.rete.epsg) {
    importazione.messaggi.push_back("Il sistema di riferimento dello strato " +
                                    Virgolette(linee.nome) +
                                    " non ha un codice EPSG: il progetto non lo registra.");
  }
  return importazione;
}

}  // namespace

std::variant<Importazione, ErroreImportazione> ImportaDaGis(const OpzioniImportazione& opzioni) {
  // The guard is made before any reading, so it watches every GDAL call inside Importa except
  // those under Posizione's own guard. An import that succeeded while the guard saw a failure
  // becomes a read error; an ErroreImportazione is returned as it is.
  InizializzaGdal();
  ErroriGdal errori;
  auto esito = Importa(opzioni);
  if (std::holds_alternative<Importazione>(esito) && errori.Fallito()) {
    return ErroreImportazione{Tipo::Lettura, "Il file " + Virgolette(opzioni.fileLinee) +
                                                 " (o quello dei punti) non si legge per intero."};
  }
  return esito;
}

std::variant<std::vector<StratoVettoriale>, std::string> StratiVettoriali(
    const std::string& percorso) {
  InizializzaGdal();
  ErroriGdal errori;
  auto aperto = ApriFileVettoriale(percorso);
  if (auto* errore = std::get_if<ErroreImportazione>(&aperto)) {
    return errore->messaggio;
  }
  std::vector<StratoVettoriale> strati;
  // Each layer's description is moved out, as the rest of StratoDelFile is not needed by the
  // dialog.
  for (StratoDelFile& strato : StratiDelFile(std::get<FileVettoriale>(aperto))) {
    strati.push_back(std::move(strato.descrizione));
  }
  // Checked after the listing, so a partly readable file gives a message instead of an incomplete
  // list.
  if (errori.Fallito()) {
    return "Il file " + Virgolette(percorso) + " non si legge per intero.";
  }
  return strati;
}
