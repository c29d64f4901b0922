/*
 * Reads a project GeoPackage into a Rete, or into one Italian message. ApriGeoPackage checks the
 * path on disk, then opens it with the GPKG driver alone under an ErroriGdal guard. Apri fetches
 * the three required layers and reads manholes, reaches and parameters, then the optional ground
 * table, then the coordinate system. Each reader first resolves its field indices through Campi,
 * which keeps only the first problem, and returns a message or nullopt. A GDAL failure noted while
 * reading replaces the result, even a successful one.
 */
#include "network/geopackage.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "network/gdal_rete.h"
#include "network/virgolette.h"

// Opening the project file. Every problem becomes one Italian sentence that
// names the layer or field; GDAL's own messages stay quiet (ErroriGdal).

namespace {

using Esito = std::variant<Rete, std::string>;

// A layer's field indices, or the message naming the first one missing or of
// the wrong type.
class Campi {
 public:
  // Campi holds a reference to the layer and must not outlive it.
  explicit Campi(OGRLayer& strato) : strato_(strato) {}

  int Testo(const char* nome) { return Trova(nome, false); }
  int Numero(const char* nome) { return Trova(nome, true); }
  // A field the file may lack: -1 then.
  int Facoltativo(const char* nome) { return strato_.GetLayerDefn()->GetFieldIndex(nome); }
  const std::optional<std::string>& Problema() const { return problema_; }

 private:
  int Trova(const char* nome, bool numerico) {
    const OGRFeatureDefn& definizione = *strato_.GetLayerDefn();
    const int indice = definizione.GetFieldIndex(nome);
    // After the first problem, later lookups still return their index but leave the message alone,
    // so it names the first field in call order.
    if (problema_) {
      return indice;
    }
    const std::string dove = " dello strato " + Virgolette(strato_.GetName());
    if (indice < 0) {
      problema_ =
          "Il file non è un progetto di rete: manca il campo " + Virgolette(nome) + dove + ".";
    } else if (numerico && !Numerico(definizione.GetFieldDefn(indice)->GetType())) {
      problema_ = "Il campo " + Virgolette(nome) + dove + " non è numerico.";
    }
    return indice;
  }

  static bool Numerico(OGRFieldType tipo) {
    return tipo == OFTReal || tipo == OFTInteger || tipo == OFTInteger64;
  }

  OGRLayer& strato_;
  std::optional<std::string> problema_;
};

std::optional<double> LeggiNumero(const OGRFeature& elemento, int indice) {
  // An index of -1, as Facoltativo gives for a missing field, reads as no value.
  if (indice < 0 || !elemento.IsFieldSetAndNotNull(indice)) {
    return std::nullopt;
  }
  return elemento.GetFieldAsDouble(indice);
}

std::string LeggiTesto(const OGRFeature& elemento, int indice) {
  // Null and an empty text both come back empty.
  if (indice < 0 || !elemento.IsFieldSetAndNotNull(indice)) {
    return {};
  }
  return elemento.GetFieldAsString(indice);
}

// The manhole's position from its point; an empty or missing geometry is no
// position. Any other geometry is an error of that manhole.
std::optional<std::string> LeggiPosizione(const OGRFeature& elemento, Pozzetto& pozzetto) {
  const OGRGeometry* geometria = elemento.GetGeometryRef();
  if (geometria == nullptr || geometria->IsEmpty()) {
    return std::nullopt;
  }
  // wkbFlatten drops Z and M, so a 3D point is accepted and its Z ignored.
  if (wkbFlatten(geometria->getGeometryType()) != wkbPoint) {
    return "La geometria del pozzetto " + Virgolette(pozzetto.nome) + " non è un punto.";
  }
  pozzetto.x = geometria->toPoint()->getX();
  pozzetto.y = geometria->toPoint()->getY();
  return std::nullopt;
}

std::optional<std::string> LeggiPozzetti(OGRLayer& strato, Rete& rete) {
  Campi campi(strato);
  const int nome = campi.Testo(kCampoNome);
  const int terreno = campi.Numero(kCampoQuotaTerreno);
  const int recapito = campi.Numero(kCampoQuotaRecapito);
  if (campi.Problema()) {
    return campi.Problema();
  }
  strato.ResetReading();
  for (const auto& elemento : strato) {
    // The manhole is added before its geometry is checked; on error the partly filled Rete is
    // thrown away by Apri.
    Pozzetto& pozzetto = rete.pozzetti.emplace_back();
    pozzetto.nome = LeggiTesto(*elemento, nome);
    pozzetto.quotaTerreno = LeggiNumero(*elemento, terreno);
    pozzetto.quotaRecapito = LeggiNumero(*elemento, recapito);
    if (auto problema = LeggiPosizione(*elemento, pozzetto)) {
      return problema;
    }
  }
  return std::nullopt;
}

std::optional<std::string> LeggiTratti(OGRLayer& strato, Rete& rete) {
  Campi campi(strato);
  const int nome = campi.Testo(kCampoNome);
  const int monte = campi.Testo(kCampoPozzettoMonte);
  const int valle = campi.Testo(kCampoPozzettoValle);
  const int lunghezza = campi.Numero(kCampoLunghezza);
  const int area = campi.Numero(kCampoArea);
  const int coeffAfflusso = campi.Numero(kCampoCoeffAfflusso);
  const int abitanti = campi.Numero(kCampoAbitanti);
  const int pendenza = campi.Numero(kCampoPendenza);
  const int diametro = campi.Numero(kCampoDiametro);
  // Not checked for type: LeggiTesto takes the value's text form.
  const int serie = campi.Facoltativo(kCampoSerie);  // older files lack it: empty everywhere
  if (campi.Problema()) {
    return campi.Problema();
  }
  strato.ResetReading();
  for (const auto& elemento : strato) {
    Tratto& tratto = rete.tratti.emplace_back();
    tratto.nome = LeggiTesto(*elemento, nome);
    tratto.pozzettoMonte = LeggiTesto(*elemento, monte);
    tratto.pozzettoValle = LeggiTesto(*elemento, valle);
    tratto.lunghezza = LeggiNumero(*elemento, lunghezza);
    tratto.area = LeggiNumero(*elemento, area);
    tratto.coeffAfflusso = LeggiNumero(*elemento, coeffAfflusso);
    tratto.abitanti = LeggiNumero(*elemento, abitanti);
    tratto.pendenza = LeggiNumero(*elemento, pendenza);
    tratto.diametro = LeggiNumero(*elemento, diametro);
    tratto.serie = LeggiTesto(*elemento, serie);
  }
  return std::nullopt;
}

std::optional<std::string> LeggiParametri(OGRLayer& strato, Rete& rete) {
  Campi campi(strato);
  const int chiave = campi.Testo(kCampoChiave);
  const int valore = campi.Testo(kCampoValore);
  if (campi.Problema()) {
    return campi.Problema();
  }
  strato.ResetReading();
  for (const auto& elemento : strato) {
    const std::string testoChiave = LeggiTesto(*elemento, chiave);
    // A row without a key is skipped, not reported.
    if (testoChiave.empty()) {
      continue;
    }
    // Two values for one key: which one the designer meant is not ours to pick.
    if (!rete.parametri.try_emplace(testoChiave, LeggiTesto(*elemento, valore)).second) {
      return "La chiave " + Virgolette(testoChiave) + " compare più volte nella tabella " +
             Virgolette(strato.GetName()) + ".";
    }
  }
  return std::nullopt;
}

// The ground between manholes. Every row needs its three values: a row
// without them is no ground a design could take.
std::optional<std::string> LeggiTerreno(OGRLayer& strato, Rete& rete) {
  Campi campi(strato);
  const int tratto = campi.Testo(kCampoTratto);
  const int progressiva = campi.Numero(kCampoProgressiva);
  const int quota = campi.Numero(kCampoQuota);
  if (campi.Problema()) {
    return campi.Problema();
  }
  // GetFeatureCount can return -1 when the count is unknown; it is clamped to 0 so nothing is
  // reserved.
  rete.terrenoTratti.reserve(
      static_cast<std::size_t>(std::max<GIntBig>(0, strato.GetFeatureCount())));
  strato.ResetReading();
  for (const auto& elemento : strato) {
    const std::string nome = LeggiTesto(*elemento, tratto);
    const auto metri = LeggiNumero(*elemento, progressiva);
    const auto livello = LeggiNumero(*elemento, quota);
    // One incomplete row rejects the whole file; the message gives its FID.
    if (nome.empty() || !metri || !livello) {
      return "La tabella " + Virgolette(strato.GetName()) +
             " ha una riga senza tratto, progressiva o quota (riga " +
             std::to_string(elemento->GetFID()) + ").";
    }
    rete.terrenoTratti.push_back({nome, *metri, *livello});
  }
  return std::nullopt;
}

// The system the positions are in: that of the manholes, or of the reaches
// when the manholes record none.
void LeggiSistema(GDALDataset& file, OGRLayer* const strati[2], Rete& rete) {
  // Manholes are tried first, then reaches; the first with a recorded system wins.
  for (int i = 0; i < 2; ++i) {
    const std::optional<int> srs = CodiceSrs(file, strati[i]->GetName());
    const OGRSpatialReference* sistema = strati[i]->GetSpatialRef();
    // A failed srs_id query gives nullopt, which equals neither code, so the layer's own system
    // decides.
    if (sistema == nullptr || srs == kSrsCartesianoIndefinito || srs == kSrsGeograficoIndefinito) {
      continue;
    }
    // epsg stays empty when the authority is not EPSG, while the unit is still set from the
    // system.
    rete.epsg = CodiceEpsg(*sistema);
    rete.posizioniInMetri = SistemaInMetri(*sistema);
    return;
  }
  // None recorded: metres, as Rete's defaults say.
}

// A GeoPackage is an SQLite database: a file that begins as one but does not
// open is a damaged project rather than another kind of file.
bool DatabaseSqlite(const std::string& percorso) {
  // Fifteen characters and the NUL make the 16 header bytes an SQLite file starts with.
  static constexpr char kIntestazione[] = "SQLite format 3";  // with its NUL: 16 bytes
  char inizio[sizeof kIntestazione] = {};
  std::ifstream file(percorso, std::ios::binary);
  file.read(inizio, sizeof inizio);
  // A file shorter than 16 bytes fails the read, so it counts as not SQLite.
  return file && std::memcmp(inizio, kIntestazione, sizeof inizio) == 0;
}

Esito Apri(GDALDataset& file, const std::string& percorso) {
  const char* const nomi[] = {kStratoPozzetti, kStratoTratti, kTabellaParametri};
  // The order fixes the indices below: 0 manholes, 1 reaches, 2 parameters; LeggiSistema looks
  // only at the first two.
  OGRLayer* strati[std::size(nomi)];
  for (std::size_t i = 0; i < std::size(nomi); ++i) {
    strati[i] = file.GetLayerByName(nomi[i]);
    if (strati[i] == nullptr) {
      return "Il file " + Virgolette(percorso) + " non è un progetto di rete: manca lo strato " +
             Virgolette(nomi[i]) + ".";
    }
  }
  Rete rete;
  // The braced list evaluates all three readers before the loop starts, so all of them run even
  // when the first fails; the loop then returns the earliest message in this order.
  for (auto problema : {LeggiPozzetti(*strati[0], rete), LeggiTratti(*strati[1], rete),
                        LeggiParametri(*strati[2], rete)}) {
    if (problema) {
      return *problema;
    }
  }
  // A file without the ground table is valid and leaves terrenoTratti empty.
  if (OGRLayer* terreno = file.GetLayerByName(kTabellaTerrenoTratti)) {
    if (auto problema = LeggiTerreno(*terreno, rete)) {
      return *problema;
    }
  }
  LeggiSistema(file, strati, rete);
  return rete;
}

}  // namespace

std::variant<Rete, std::string> ApriGeoPackage(const std::string& percorso) {
  InizializzaGdal();
  std::error_code errore;
  // With the error_code overloads nothing throws; a path that cannot be examined counts as
  // missing.
  if (!std::filesystem::exists(percorso, errore)) {
    return "Il file " + Virgolette(percorso) + " non esiste.";
  }
  if (!std::filesystem::is_regular_file(percorso, errore)) {
    return Virgolette(percorso) + " non è un file.";
  }
  // Only an opened stream tests true, so an unreadable file gets its own message before GDAL is
  // involved.
  if (!std::ifstream(percorso, std::ios::binary)) {
    return "Il file " + Virgolette(percorso) + " non si può leggere.";
  }
  // The guard comes after the disk checks, which do not go through GDAL, and stays until the
  // return, so it covers opening and all reading.
  ErroriGdal errori;
  // The null-terminated list allows the GPKG driver alone, so another format never opens by
  // accident.
  const char* const soloGeoPackage[] = {"GPKG", nullptr};
  GDALDatasetUniquePtr file(
      GDALDataset::Open(percorso.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, soloGeoPackage));
  if (!file) {
    return "Il file " + Virgolette(percorso) +
           (DatabaseSqlite(percorso) ? " è danneggiato: non si apre come GeoPackage."
                                     : " non è un GeoPackage.");
  }
  Esito esito = Apri(*file, percorso);
  // GDAL can fail on part of the file while the readers still see a complete-looking network, so a
  // noted failure overrides the result.
  if (errori.Fallito()) {
    return "Il file " + Virgolette(percorso) + " è danneggiato: non si legge per intero.";
  }
  return esito;
}
