#pragma once

#include <optional>
#include <string>

class GDALDataset;
class OGRSpatialReference;

// What the project file's reading and writing share: the names it is made
// of, written once, and a guard that keeps GDAL's own (English) messages off
// the terminal while noting that something failed, so that the caller can
// say what went wrong in Italian.

inline constexpr const char* kStratoPozzetti = "pozzetti";
inline constexpr const char* kStratoTratti = "tratti";
inline constexpr const char* kTabellaParametri = "parametri";
// The ground sampled between manholes; a project without it has none.
inline constexpr const char* kTabellaTerrenoTratti = "terreno_tratti";

inline constexpr const char* kCampoNome = "nome";
inline constexpr const char* kCampoQuotaTerreno = "quota_terreno";
inline constexpr const char* kCampoQuotaRecapito = "quota_recapito";
inline constexpr const char* kCampoPozzettoMonte = "pozzetto_monte";
inline constexpr const char* kCampoPozzettoValle = "pozzetto_valle";
inline constexpr const char* kCampoLunghezza = "lunghezza";
inline constexpr const char* kCampoArea = "area";
inline constexpr const char* kCampoCoeffAfflusso = "coeff_afflusso";
inline constexpr const char* kCampoAbitanti = "abitanti";
inline constexpr const char* kCampoPendenza = "pendenza";
inline constexpr const char* kCampoDiametro = "diametro";
inline constexpr const char* kCampoSerie = "serie";
inline constexpr const char* kCampoChiave = "chiave";
inline constexpr const char* kCampoValore = "valore";
inline constexpr const char* kCampoTratto = "tratto";
inline constexpr const char* kCampoProgressiva = "progressiva";
inline constexpr const char* kCampoQuota = "quota";
// The results' fields: this prefix and a CSV column's name.
inline constexpr const char* kPrefissoRisultati = "ris_";

// Registers GDAL's drivers once.
void InizializzaGdal();

// While alive, GDAL reports to this object instead of stderr.
class ErroriGdal {
 public:
  ErroriGdal();
  ~ErroriGdal();
  ErroriGdal(const ErroriGdal&) = delete;
  ErroriGdal& operator=(const ErroriGdal&) = delete;

  // True once GDAL has reported a failure (not a warning).
  bool Fallito() const { return fallito_; }
  void SegnaFallimento() { fallito_ = true; }

 private:
  bool fallito_ = false;
};

// A GeoPackage's own codes for a layer without a coordinate system: srs_id
// -1 (undefined Cartesian, which the project writes) and 0 (undefined
// geographic, which GDAL writes by default). Neither says the unit, so the
// positions are taken as metres.
inline constexpr int kSrsCartesianoIndefinito = -1;
inline constexpr int kSrsGeograficoIndefinito = 0;

// The srs_id a GeoPackage records for a layer's geometry.
std::optional<int> CodiceSrs(GDALDataset& file, const char* strato);

// The EPSG code of a coordinate system, when it has one.
std::optional<int> CodiceEpsg(const OGRSpatialReference& sistema);

// True for a projected (or local) system measured in metres.
bool SistemaInMetri(const OGRSpatialReference& sistema);
