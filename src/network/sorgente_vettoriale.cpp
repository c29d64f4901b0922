/*
 * Opens a vector file with GDAL, describes which of its layers can supply lines or points, and
 * picks one. ApriFileVettoriale comes first. StratiDelFile describes the layers, splitting a DXF
 * drawing into one entry per CAD layer value over the same OGR layer. ScegliStrato chooses an
 * entry by name or, with no name, as the only one of the wanted kind. The returned sources point
 * to layers owned by the open dataset, so the FileVettoriale must outlive them.
 */
#include "network/sorgente_vettoriale.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "network/gdal_rete.h"
#include "network/virgolette.h"

namespace {

// Whether a layer or CAD layer holds any line-like or any point-like geometry; both can be true.
struct Contenuto {
  bool linee = false;
  bool punti = false;
};

void Annota(OGRwkbGeometryType tipo, Contenuto& contenuto) {
  // Flattened, so Z and M variants count as their 2D type; polygons and other types set neither
  // flag.
  switch (wkbFlatten(tipo)) {
    case wkbLineString:
    case wkbMultiLineString:
    case wkbCircularString:
    case wkbCompoundCurve:
    case wkbMultiCurve:
      contenuto.linee = true;
      break;
    case wkbPoint:
    case wkbMultiPoint:
      contenuto.punti = true;
      break;
    default:
      break;
  }
}

void Annota(const OGRFeature& elemento, Contenuto& contenuto) {
  // A feature without geometry adds nothing.
  if (const OGRGeometry* geometria = elemento.GetGeometryRef()) {
    Annota(geometria->getGeometryType(), contenuto);
  }
}

std::vector<std::string> Campi(OGRLayer& strato) {
  std::vector<std::string> campi;
  const OGRFeatureDefn& definizione = *strato.GetLayerDefn();
  for (int i = 0; i < definizione.GetFieldCount(); ++i) {
    campi.push_back(definizione.GetFieldDefn(i)->GetNameRef());
  }
  return campi;
}

// The layer's recorded system. GDAL gives a GeoPackage's undefined systems
// (srs_id -1 and 0) as systems of their own, which say nothing.
const OGRSpatialReference* SistemaRegistrato(const FileVettoriale& file, OGRLayer& strato) {
  // Only GeoPackage layers are checked against the undefined codes; other drivers give their
  // reference as is, possibly null.
  if (EQUAL(file.file->GetDriverName(), "GPKG")) {
    const std::optional<int> srs = CodiceSrs(*file.file, strato.GetName());
    if (srs == kSrsCartesianoIndefinito || srs == kSrsGeograficoIndefinito) {
      return nullptr;
    }
  }
  return strato.GetSpatialRef();
}

StratoDelFile Descrivi(const FileVettoriale& file, OGRLayer& strato,
                       const std::optional<std::string>& stratoCad, const Contenuto& contenuto) {
  StratoDelFile voce;
  // The shown name is the CAD layer's value when there is one, otherwise the OGR layer's name;
  // ScegliStrato matches on this name.
  voce.sorgente = {&strato, stratoCad, stratoCad.value_or(strato.GetName()),
                   SistemaRegistrato(file, strato)};
  voce.descrizione = {voce.sorgente.nome, contenuto.linee, contenuto.punti,
                      voce.sorgente.sistema != nullptr, Campi(strato)};
  return voce;
}

// A drawing's CAD layers in the order they first appear.
void StratiCad(const FileVettoriale& file, OGRLayer& strato, std::vector<StratoDelFile>& strati) {
  // A DXF layer without the CAD layer field contributes no entries.
  const int campo = strato.GetLayerDefn()->GetFieldIndex(kCampoStratoCad);
  if (campo < 0) {
    return;
  }
  std::vector<std::string> ordine;
  std::map<std::string, Contenuto> contenuti;
  // Reading restarts so the scan covers every feature, whatever an earlier iteration left.
  strato.ResetReading();
  for (const auto& elemento : strato) {
    const std::string nome = elemento->GetFieldAsString(campo);
    // try_emplace reports a name seen for the first time, which fixes its place in ordine; every
    // feature then marks its own name's content.
    if (contenuti.try_emplace(nome).second) {
      ordine.push_back(nome);
    }
    Annota(*elemento, contenuti[nome]);
  }
  for (const std::string& nome : ordine) {
    strati.push_back(Descrivi(file, strato, nome, contenuti[nome]));
  }
}

// What a layer holds: its declared type, or where it declares none (a
// GeoJSON of mixed features, a GeoPackage's GEOMETRY), its features' types.
Contenuto ContenutoStrato(OGRLayer& strato) {
  Contenuto contenuto;
  const OGRwkbGeometryType dichiarato = wkbFlatten(strato.GetGeomType());
  // A geometry collection says nothing about lines or points, so it is scanned like an unknown
  // type.
  if (dichiarato != wkbUnknown && dichiarato != wkbGeometryCollection) {
    Annota(dichiarato, contenuto);
    return contenuto;
  }
  strato.ResetReading();
  for (const auto& elemento : strato) {
    Annota(*elemento, contenuto);
  }
  return contenuto;
}

// Quoted names joined by ", "; empty when no layer has that kind of geometry.
std::string Elenco(const std::vector<StratoDelFile>& strati, bool linee) {
  std::string elenco;
  for (const StratoDelFile& s : strati) {
    if (linee ? s.descrizione.linee : s.descrizione.punti) {
      elenco += (elenco.empty() ? "" : ", ") + Virgolette(s.descrizione.nome);
    }
  }
  return elenco;
}

}  // namespace

std::variant<FileVettoriale, ErroreImportazione> ApriFileVettoriale(const std::string& percorso) {
  InizializzaGdal();
  const auto errore = [&](const std::string& motivo) {
    return ErroreImportazione{ErroreImportazione::Tipo::Lettura,
                              "Il file " + Virgolette(percorso) + " " + motivo + "."};
  };
  std::error_code codice;
  // The error_code form does not throw; a path that cannot be inspected reads as missing.
  if (!std::filesystem::exists(percorso, codice)) {
    return errore("non esiste");
  }
  // Opening a stream shows the file can be read before GDAL gets it, so the two failures give
  // separate messages.
  if (!std::ifstream(percorso, std::ios::binary)) {
    return errore("non si può leggere");
  }
  ErroriGdal errori;
  FileVettoriale file;
  file.percorso = percorso;
  file.file.reset(GDALDataset::Open(percorso.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
  if (!file.file) {
    return errore("non si apre come file vettoriale (GeoPackage, Shapefile, DXF, GeoJSON…)");
  }
  // Decides whether StratiDelFile splits layers by CAD layer.
  file.dxf = EQUAL(file.file->GetDriverName(), "DXF");
  return file;
}

std::vector<StratoDelFile> StratiDelFile(const FileVettoriale& file) {
  std::vector<StratoDelFile> strati;
  for (OGRLayer* strato : file.file->GetLayers()) {
    if (file.dxf) {
      StratiCad(file, *strato, strati);
    } else if (strato->GetGeomType() != wkbNone) {
      strati.push_back(Descrivi(file, *strato, std::nullopt, ContenutoStrato(*strato)));
    }
  }
  return strati;
}

std::variant<SorgenteStrato, ErroreImportazione> ScegliStrato(
    const FileVettoriale& file, const std::optional<std::string>& nome, bool linee) {
  const std::vector<StratoDelFile> strati = StratiDelFile(file);
  const std::string tipo = linee ? "di linee" : "di punti";
  const std::string elenco = Elenco(strati, linee);
  const std::string ilFile = "Il file " + Virgolette(file.percorso);
  if (nome) {
    for (const StratoDelFile& s : strati) {
      // A named layer is returned even without the wanted kind of geometry; the list in the error
      // shows only layers of that kind.
      if (s.descrizione.nome == *nome) {
        return s.sorgente;
      }
    }
    return ErroreImportazione{ErroreImportazione::Tipo::Uso,
                              ilFile + " non ha lo strato " + Virgolette(*nome) +
                                  "; i suoi strati " + tipo + ": " +
                                  (elenco.empty() ? "nessuno" : elenco) + "."};
  }
  std::vector<const StratoDelFile*> adatti;
  for (const StratoDelFile& s : strati) {
    if (linee ? s.descrizione.linee : s.descrizione.punti) {
      adatti.push_back(&s);
    }
  }
  // Without a name, finding no layer of the kind is a reading error, finding more than one asks
  // for a choice, and exactly one is taken.
  if (adatti.empty()) {
    return ErroreImportazione{ErroreImportazione::Tipo::Lettura,
                              ilFile + " non ha strati " + tipo + "."};
  }
  if (adatti.size() > 1) {
    return ErroreImportazione{ErroreImportazione::Tipo::Uso, ilFile + " ha più strati " + tipo +
                                                                 ", scegline uno: " + elenco + "."};
  }
  return adatti.front()->sorgente;
}
