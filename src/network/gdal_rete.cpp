/*
 * Registers GDAL's drivers once, collects GDAL's failures into an ErroriGdal instead of printing
 * them, and reads a layer's GeoPackage srs_id, a system's EPSG code and whether it measures in
 * metres. The guard pushes Annota with itself as user data, so it must stay alive across the GDAL
 * calls it watches.
 */
#include "network/gdal_rete.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

void CPL_STDCALL Annota(CPLErr classe, CPLErrorNum, const char*) {
  // Only CE_Failure and CE_Fatal mark the guard; warnings and debug messages are dropped.
  if (classe >= CE_Failure) {
    static_cast<ErroriGdal*>(CPLGetErrorHandlerUserData())->SegnaFallimento();
  }
}

}  // namespace

void InizializzaGdal() {
  static std::once_flag fatto;
  std::call_once(fatto, [] { GDALAllRegister(); });
}

ErroriGdal::ErroriGdal() {
  CPLPushErrorHandlerEx(Annota, this);
}

ErroriGdal::~ErroriGdal() {
  CPLPopErrorHandler();
}

std::optional<int> CodiceSrs(GDALDataset& file, const char* strato) {
  std::string nome;
  for (const char* c = strato; *c != '\0'; ++c) {
    // A quote is doubled: O'Hara becomes O''Hara inside the literal.
    nome += *c == '\'' ? std::string("''") : std::string(1, *c);  // SQL's quoting
  }
  const std::string domanda =
      "SELECT srs_id FROM gpkg_geometry_columns WHERE table_name = '" + nome + "'";
  OGRLayer* risposta = file.ExecuteSQL(domanda.c_str(), nullptr, nullptr);
  // Null when the query fails, for instance when the file has no gpkg_geometry_columns table.
  if (risposta == nullptr) {
    return std::nullopt;
  }
  std::optional<int> codice;
  if (OGRFeatureUniquePtr riga{risposta->GetNextFeature()}) {
    codice = riga->GetFieldAsInteger(0);
  }
  file.ReleaseResultSet(risposta);
  return codice;
}

std::optional<int> CodiceEpsg(const OGRSpatialReference& sistema) {
  const char* autorita = sistema.GetAuthorityName(nullptr);
  const char* codice = sistema.GetAuthorityCode(nullptr);
  if (autorita == nullptr || codice == nullptr || std::strcmp(autorita, "EPSG") != 0) {
    return std::nullopt;
  }
  // A code that is not a number reads as 0.
  return std::atoi(codice);
}

bool SistemaInMetri(const OGRSpatialReference& sistema) {
  if (!sistema.IsProjected() && !sistema.IsLocal()) {
    return false;  // degrees, or a geocentric system
  }
  // The linear unit is in metres per unit, so US feet (0.3048) give false.
  return std::fabs(sistema.GetLinearUnits() - 1.0) < 1e-12;
}
