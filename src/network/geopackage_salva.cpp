#include <fcntl.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "network/gdal_rete.h"
#include "network/geopackage.h"
#include "network/parametri.h"
#include "network/virgolette.h"

// Saving the project file. The network is written whole into a temporary
// file beside the old one, checked by reading it back, and renamed over it:
// a failure at any step leaves the old file as it was and no temporary file.
// What the old file holds that the project does not own (other layers, other
// fields of its own layers) is copied across.

namespace {

namespace fs = std::filesystem;

// The temporary file: hidden, unique to this process and call, removed with
// SQLite's side files unless it became the project.
class FileTemporaneo {
 public:
  explicit FileTemporaneo(const fs::path& destinazione) {
    static std::atomic<unsigned> contatore{0};
    percorso_ = destinazione.parent_path() /
                ("." + destinazione.filename().string() + "." + std::to_string(getpid()) + "." +
                 std::to_string(contatore++) + ".tmp.gpkg");
  }
  ~FileTemporaneo() {
    if (!usato_) {
      for (const char* coda : {"", "-journal", "-wal", "-shm"}) {
        std::error_code errore;
        fs::remove(percorso_.string() + coda, errore);
      }
    }
  }
  FileTemporaneo(const FileTemporaneo&) = delete;
  FileTemporaneo& operator=(const FileTemporaneo&) = delete;

  const fs::path& Percorso() const { return percorso_; }
  void Usato() { usato_ = true; }

 private:
  fs::path percorso_;
  bool usato_ = false;
};

bool CampoDiPozzetti(const std::string& nome) {
  return nome == kCampoNome || nome == kCampoQuotaTerreno || nome == kCampoQuotaRecapito;
}

bool CampoDiTratti(const std::string& nome) {
  static const std::set<std::string> propri = {
      kCampoNome,          kCampoPozzettoMonte, kCampoPozzettoValle, kCampoLunghezza, kCampoArea,
      kCampoCoeffAfflusso, kCampoAbitanti,      kCampoPendenza,      kCampoDiametro,  kCampoSerie};
  // Every ris_ field is the project's: results of an older column set go.
  return propri.count(nome) > 0 || nome.rfind(kPrefissoRisultati, 0) == 0;
}

bool CampoDiParametri(const std::string& nome) {
  return nome == kCampoChiave || nome == kCampoValore;
}

// The fields a layer of the old file has beyond the project's, with their
// values by feature. A feature finds its old values by its name (its key,
// for the parameters); features sharing a name take them in file order.
class CampiEstranei {
 public:
  bool Prepara(OGRLayer* vecchio, OGRLayer& nuovo, const char* campoChiave,
               bool (*proprio)(const std::string&)) {
    if (vecchio == nullptr) {
      return true;
    }
    const OGRFeatureDefn& definizione = *vecchio->GetLayerDefn();
    for (int i = 0; i < definizione.GetFieldCount(); ++i) {
      OGRFieldDefn campo(definizione.GetFieldDefn(i));
      if (proprio(campo.GetNameRef())) {
        continue;
      }
      if (nuovo.CreateField(&campo) != OGRERR_NONE) {
        return false;
      }
      campi_.emplace_back(i, nuovo.GetLayerDefn()->GetFieldIndex(campo.GetNameRef()));
    }
    const int chiave = definizione.GetFieldIndex(campoChiave);
    if (campi_.empty() || chiave < 0) {
      campi_.clear();
      return true;
    }
    vecchio->ResetReading();
    for (auto& elemento : *vecchio) {
      std::string nome = elemento->GetFieldAsString(chiave);
      elementi_[std::move(nome)].push_back(std::move(elemento));
    }
    return true;
  }

  void Copia(const std::string& nome, OGRFeature& nuovo) {
    auto trovato = elementi_.find(nome);
    if (trovato == elementi_.end() || trovato->second.empty()) {
      return;
    }
    const OGRFeature& vecchio = *trovato->second.front();
    for (auto [daVecchio, inNuovo] : campi_) {
      if (vecchio.IsFieldSetAndNotNull(daVecchio)) {
        nuovo.SetField(inNuovo, vecchio.GetRawFieldRef(daVecchio));
      }
    }
    trovato->second.pop_front();
  }

 private:
  std::vector<std::pair<int, int>> campi_;  // index in the old layer, in the new one
  std::map<std::string, std::deque<OGRFeatureUniquePtr>> elementi_;
};

void ScriviTesto(OGRFeature& elemento, int indice, const std::string& testo) {
  if (testo.empty()) {
    elemento.SetFieldNull(indice);
  } else {
    elemento.SetField(indice, testo.c_str());
  }
}

void ScriviNumero(OGRFeature& elemento, int indice, const std::optional<double>& numero) {
  if (numero) {
    elemento.SetField(indice, *numero);
  } else {
    elemento.SetFieldNull(indice);
  }
}

int CreaCampo(OGRLayer& strato, const std::string& nome, OGRFieldType tipo) {
  OGRFieldDefn campo(nome.c_str(), tipo);
  if (strato.CreateField(&campo) != OGRERR_NONE) {
    return -1;
  }
  return strato.GetLayerDefn()->GetFieldIndex(nome.c_str());
}

// Writes the network into a new, empty GeoPackage.
class Scrittura {
 public:
  Scrittura(GDALDataset& file, GDALDataset* vecchio, const Rete& rete,
            const RisultatiRete& risultati)
      : file_(file), vecchio_(vecchio), rete_(rete), risultati_(risultati) {}

  bool Esegui() {
    return CreaStrati() && CopiaStratiEstranei() && file_.StartTransaction() == OGRERR_NONE &&
           ScriviPozzetti() && ScriviTratti() && ScriviParametri() && ScriviTerreno() &&
           file_.CommitTransaction() == OGRERR_NONE;
  }

 private:
  OGRLayer* Vecchio(const char* nome) const {
    return vecchio_ == nullptr ? nullptr : vecchio_->GetLayerByName(nome);
  }

  bool CreaStrati() {
    OGRSpatialReference sistema;
    if (rete_.epsg) {
      sistema.importFromEPSG(*rete_.epsg);
      sistema.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    }
    OGRSpatialReference* usato = rete_.epsg ? &sistema : nullptr;  // GDAL 3.6 takes it non-const
    pozzetti_ = file_.CreateLayer(kStratoPozzetti, usato, wkbPoint);
    tratti_ = file_.CreateLayer(kStratoTratti, usato, wkbLineString);
    parametri_ = file_.CreateLayer(kTabellaParametri, nullptr, wkbNone);
    return pozzetti_ != nullptr && tratti_ != nullptr && parametri_ != nullptr &&
           (rete_.epsg || SenzaSistema()) && CreaCampiPozzetti() && CreaCampiTratti() &&
           CreaCampiParametri() && CreaTerreno();
  }

  // Only a network with ground between manholes has the table, so that a
  // project without it is written as before.
  bool CreaTerreno() {
    if (rete_.terrenoTratti.empty()) {
      return true;
    }
    terreno_ = file_.CreateLayer(kTabellaTerrenoTratti, nullptr, wkbNone);
    if (terreno_ == nullptr) {
      return false;
    }
    campiTerreno_ = {CreaCampo(*terreno_, kCampoTratto, OFTString),
                     CreaCampo(*terreno_, kCampoProgressiva, OFTReal),
                     CreaCampo(*terreno_, kCampoQuota, OFTReal)};
    return Creati(campiTerreno_);
  }

  // GDAL records a layer without a system as undefined geographic (srs_id
  // 0), which a GIS takes for degrees; positions without a system are
  // metres, the GeoPackage's undefined Cartesian system.
  bool SenzaSistema() {
    for (const char* tabella : {"gpkg_geometry_columns", "gpkg_contents"}) {
      const std::string comando = std::string("UPDATE ") + tabella +
                                  " SET srs_id = " + std::to_string(kSrsCartesianoIndefinito) +
                                  " WHERE table_name IN ('" + kStratoPozzetti + "', '" +
                                  kStratoTratti + "')";
      file_.ExecuteSQL(comando.c_str(), nullptr, nullptr);
    }
    return true;
  }

  bool CreaCampiPozzetti() {
    campiPozzetti_ = {CreaCampo(*pozzetti_, kCampoNome, OFTString),
                      CreaCampo(*pozzetti_, kCampoQuotaTerreno, OFTReal),
                      CreaCampo(*pozzetti_, kCampoQuotaRecapito, OFTReal)};
    return Creati(campiPozzetti_) && estraneiPozzetti_.Prepara(Vecchio(kStratoPozzetti), *pozzetti_,
                                                               kCampoNome, CampoDiPozzetti);
  }

  bool CreaCampiTratti() {
    for (const char* nome : {kCampoNome, kCampoPozzettoMonte, kCampoPozzettoValle}) {
      campiTratti_.push_back(CreaCampo(*tratti_, nome, OFTString));
    }
    for (const char* nome : {kCampoLunghezza, kCampoArea, kCampoCoeffAfflusso, kCampoAbitanti,
                             kCampoPendenza, kCampoDiametro}) {
      campiTratti_.push_back(CreaCampo(*tratti_, nome, OFTReal));
    }
    campiTratti_.push_back(CreaCampo(*tratti_, kCampoSerie, OFTString));
    for (const ColonnaRisultato& colonna : ColonneRisultati()) {
      const bool testo = colonna.tipo == ColonnaRisultato::Tipo::Testo;
      campiRisultati_.push_back(CreaCampo(*tratti_, std::string(kPrefissoRisultati) + colonna.nome,
                                          testo ? OFTString : OFTReal));
    }
    return Creati(campiTratti_) && Creati(campiRisultati_) &&
           estraneiTratti_.Prepara(Vecchio(kStratoTratti), *tratti_, kCampoNome, CampoDiTratti);
  }

  bool CreaCampiParametri() {
    campiParametri_ = {CreaCampo(*parametri_, kCampoChiave, OFTString),
                       CreaCampo(*parametri_, kCampoValore, OFTString)};
    return Creati(campiParametri_) &&
           estraneiParametri_.Prepara(Vecchio(kTabellaParametri), *parametri_, kCampoChiave,
                                      CampoDiParametri);
  }

  static bool Creati(const std::vector<int>& indici) {
    for (int indice : indici) {
      if (indice < 0) {
        return false;
      }
    }
    return true;
  }

  // Layers of the old file that are not the project's (a GIS's styles, the
  // designer's own data) come across whole.
  bool CopiaStratiEstranei() {
    if (vecchio_ == nullptr) {
      return true;
    }
    for (OGRLayer* strato : vecchio_->GetLayers()) {
      const std::string nome = strato->GetName();
      // The old ground rows are the project's: without rows now, they go.
      if (nome == kStratoPozzetti || nome == kStratoTratti || nome == kTabellaParametri ||
          nome == kTabellaTerrenoTratti) {
        continue;
      }
      if (file_.CopyLayer(strato, nome.c_str()) == nullptr) {
        return false;
      }
    }
    return true;
  }

  bool ScriviPozzetti() {
    for (const Pozzetto& pozzetto : rete_.pozzetti) {
      OGRFeature elemento(pozzetti_->GetLayerDefn());
      ScriviTesto(elemento, campiPozzetti_[0], pozzetto.nome);
      ScriviNumero(elemento, campiPozzetti_[1], pozzetto.quotaTerreno);
      ScriviNumero(elemento, campiPozzetti_[2], pozzetto.quotaRecapito);
      OGRPoint punto;  // empty: no position
      if (pozzetto.x && pozzetto.y) {
        punto = OGRPoint(*pozzetto.x, *pozzetto.y);
      }
      elemento.SetGeometry(&punto);
      estraneiPozzetti_.Copia(pozzetto.nome, elemento);
      if (pozzetti_->CreateFeature(&elemento) != OGRERR_NONE) {
        return false;
      }
    }
    return true;
  }

  // The line from the upstream manhole's position to the downstream one's;
  // empty unless both have one. A duplicated name takes its first manhole,
  // the design reports the duplicate.
  OGRLineString Linea(const Tratto& tratto) const {
    OGRLineString linea;
    const auto monte = posizioni_.find(tratto.pozzettoMonte);
    const auto valle = posizioni_.find(tratto.pozzettoValle);
    if (monte != posizioni_.end() && valle != posizioni_.end()) {
      linea.addPoint(monte->second.first, monte->second.second);
      linea.addPoint(valle->second.first, valle->second.second);
    }
    return linea;
  }

  void ScriviDatiTratto(OGRFeature& elemento, const Tratto& tratto) const {
    ScriviTesto(elemento, campiTratti_[0], tratto.nome);
    ScriviTesto(elemento, campiTratti_[1], tratto.pozzettoMonte);
    ScriviTesto(elemento, campiTratti_[2], tratto.pozzettoValle);
    ScriviNumero(elemento, campiTratti_[3], tratto.lunghezza);
    ScriviNumero(elemento, campiTratti_[4], tratto.area);
    ScriviNumero(elemento, campiTratti_[5], tratto.coeffAfflusso);
    ScriviNumero(elemento, campiTratti_[6], tratto.abitanti);
    ScriviNumero(elemento, campiTratti_[7], tratto.pendenza);
    ScriviNumero(elemento, campiTratti_[8], tratto.diametro);
    ScriviTesto(elemento, campiTratti_[9], tratto.serie);
  }

  // A reach without results (none given for it) has its ris_ fields NULL.
  void ScriviRisultati(OGRFeature& elemento, std::size_t indice) const {
    if (indice >= risultati_.tratti.size()) {
      return;
    }
    const RisultatoTratto& risultato = risultati_.tratti[indice];
    const auto colonne = ColonneRisultati();
    for (std::size_t c = 0; c < colonne.size(); ++c) {
      if (colonne[c].tipo == ColonnaRisultato::Tipo::Testo) {
        ScriviTesto(elemento, campiRisultati_[c], colonne[c].testo(risultato));
      } else {
        ScriviNumero(elemento, campiRisultati_[c], colonne[c].numero(risultato));
      }
    }
  }

  bool ScriviTratti() {
    for (const Pozzetto& pozzetto : rete_.pozzetti) {
      if (pozzetto.x && pozzetto.y) {
        posizioni_.try_emplace(pozzetto.nome, *pozzetto.x, *pozzetto.y);
      }
    }
    for (std::size_t i = 0; i < rete_.tratti.size(); ++i) {
      const Tratto& tratto = rete_.tratti[i];
      OGRFeature elemento(tratti_->GetLayerDefn());
      ScriviDatiTratto(elemento, tratto);
      ScriviRisultati(elemento, i);
      OGRLineString linea = Linea(tratto);
      elemento.SetGeometry(&linea);
      estraneiTratti_.Copia(tratto.nome, elemento);
      if (tratti_->CreateFeature(&elemento) != OGRERR_NONE) {
        return false;
      }
    }
    return true;
  }

  // The keys in the order the window lists them, then any others the
  // network holds.
  bool ScriviParametri() {
    std::vector<std::string> chiavi;
    for (const char* chiave : kChiaviParametri) {
      if (rete_.parametri.count(chiave) > 0) {
        chiavi.emplace_back(chiave);
      }
    }
    for (const auto& [chiave, valore] : rete_.parametri) {
      if (std::find(chiavi.begin(), chiavi.end(), chiave) == chiavi.end()) {
        chiavi.push_back(chiave);
      }
    }
    for (const std::string& chiave : chiavi) {
      OGRFeature elemento(parametri_->GetLayerDefn());
      elemento.SetField(campiParametri_[0], chiave.c_str());
      elemento.SetField(campiParametri_[1], rete_.parametri.at(chiave).c_str());
      estraneiParametri_.Copia(chiave, elemento);
      if (parametri_->CreateFeature(&elemento) != OGRERR_NONE) {
        return false;
      }
    }
    return true;
  }

  // Hundreds of thousands of rows: one feature reused, so that GDAL keeps
  // one prepared insert.
  bool ScriviTerreno() {
    if (terreno_ == nullptr) {
      return true;
    }
    OGRFeature elemento(terreno_->GetLayerDefn());
    for (const PuntoTerreno& punto : rete_.terrenoTratti) {
      elemento.SetFID(OGRNullFID);
      elemento.SetField(campiTerreno_[0], punto.tratto.c_str());
      elemento.SetField(campiTerreno_[1], punto.progressiva);
      elemento.SetField(campiTerreno_[2], punto.quota);
      if (terreno_->CreateFeature(&elemento) != OGRERR_NONE) {
        return false;
      }
    }
    return true;
  }

  GDALDataset& file_;
  GDALDataset* vecchio_;
  const Rete& rete_;
  const RisultatiRete& risultati_;
  OGRLayer* pozzetti_ = nullptr;
  OGRLayer* tratti_ = nullptr;
  OGRLayer* parametri_ = nullptr;
  OGRLayer* terreno_ = nullptr;
  std::vector<int> campiPozzetti_, campiTratti_, campiRisultati_, campiParametri_, campiTerreno_;
  CampiEstranei estraneiPozzetti_, estraneiTratti_, estraneiParametri_;
  std::map<std::string, std::pair<double, double>> posizioni_;
};

bool ContaElementi(GDALDataset& file, const char* nome, std::size_t attesi) {
  OGRLayer* strato = file.GetLayerByName(nome);
  return strato != nullptr && strato->GetFeatureCount() == static_cast<GIntBig>(attesi);
}

// Reads the written file back: its layers hold what was written.
bool Rilettura(const fs::path& percorso, const Rete& rete) {
  const char* const soloGeoPackage[] = {"GPKG", nullptr};
  GDALDatasetUniquePtr file(
      GDALDataset::Open(percorso.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, soloGeoPackage));
  if (!file) {
    return false;
  }
  return ContaElementi(*file, kStratoPozzetti, rete.pozzetti.size()) &&
         ContaElementi(*file, kStratoTratti, rete.tratti.size()) &&
         file->GetLayerByName(kTabellaParametri) != nullptr &&
         (rete.terrenoTratti.empty() ||
          ContaElementi(*file, kTabellaTerrenoTratti, rete.terrenoTratti.size()));
}

// Puts the file's bytes on the disk before it replaces the old one, so that
// a crash after the rename cannot leave an empty project.
bool SuDisco(const fs::path& percorso) {
  const int descrittore = open(percorso.c_str(), O_RDONLY);
  if (descrittore < 0) {
    return false;
  }
  const bool fatto = fsync(descrittore) == 0;
  close(descrittore);
  return fatto;
}

std::string Fallito(const fs::path& destinazione, bool esisteva) {
  return "Il progetto non è stato salvato in " + Virgolette(destinazione.string()) +
         ": la scrittura non è riuscita" +
         (esisteva ? "; il file che c'era è rimasto com'era." : ".");
}

// The file to replace: where a link points, so that the link stays.
fs::path Destinazione(const std::string& percorso) {
  std::error_code errore;
  if (fs::is_symlink(percorso, errore)) {
    fs::path reale = fs::canonical(percorso, errore);
    if (!errore) {
      return reale;
    }
  }
  return percorso;
}

}  // namespace

std::string SalvaGeoPackage(const Rete& rete, const RisultatiRete& risultati,
                            const std::string& percorso) {
  InizializzaGdal();
  ErroriGdal errori;
  const fs::path destinazione = Destinazione(percorso);
  std::error_code errore;
  const bool esisteva = fs::exists(destinazione, errore);
  const char* const soloGeoPackage[] = {"GPKG", nullptr};
  GDALDatasetUniquePtr vecchio;
  if (esisteva) {
    vecchio.reset(
        GDALDataset::Open(destinazione.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, soloGeoPackage));
    if (!vecchio) {
      return "Il file " + Virgolette(destinazione.string()) +
             " esiste e non è un GeoPackage: non viene sovrascritto.";
    }
  }
  if (rete.epsg && OGRSpatialReference().importFromEPSG(*rete.epsg) != OGRERR_NONE) {
    return "Il sistema di riferimento EPSG:" + std::to_string(*rete.epsg) + " non è conosciuto.";
  }
  FileTemporaneo temporaneo(destinazione);
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
  GDALDatasetUniquePtr file(
      driver->Create(temporaneo.Percorso().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  if (!file) {
    const fs::path cartella = destinazione.parent_path().empty() ? "." : destinazione.parent_path();
    return "Non si può scrivere nella cartella " + Virgolette(cartella.string()) +
           ": il progetto non è stato salvato.";
  }
  bool scritto = Scrittura(*file, vecchio.get(), rete, risultati).Esegui();
  file.reset();  // closing writes what GDAL still holds (the spatial index)
  vecchio.reset();
  scritto = scritto && !errori.Fallito() && Rilettura(temporaneo.Percorso(), rete) &&
            !errori.Fallito() && SuDisco(temporaneo.Percorso());
  if (!scritto) {
    return Fallito(destinazione, esisteva);
  }
  if (esisteva) {
    fs::permissions(temporaneo.Percorso(), fs::status(destinazione, errore).permissions(), errore);
  }
  fs::rename(temporaneo.Percorso(), destinazione, errore);
  if (errore) {
    return Fallito(destinazione, esisteva);
  }
  temporaneo.Usato();
  return {};
}
