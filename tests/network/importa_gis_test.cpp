// The import of a drawn network, on files written with OGR in the formats a
// designer brings from a GIS or from CAD.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "disegno_di_prova.h"
#include "file_di_prova.h"
#include "network/importa_gis.h"

namespace {

constexpr int kUtm32 = 32632;
constexpr const char* kStrato = "fognatura";

// A bend (C1); a junction at C1's end, which C2's end meets 0.058 m away;
// C4's end 0.2 m from C2's start, which it does not meet; C5 ending in the
// middle of C3, where C3 has no vertex.
std::vector<ElementoDisegnato> ReteDisegnata() {
  return {
      {Linea({{0, 0}, {0, 40}, {30, 40}}),
       {{"nome", "C1"},
        {"area", "0,7"},
        {"abitanti", 35.0},
        {"coeff_afflusso", 0.6},
        {"pendenza", 5.0},
        {"diametro", 300.0}}},
      {Linea({{60, 40}, {30.05, 40.03}}), {{"nome", "C2"}, {"area", "0.3"}}},
      {Linea({{30, 40}, {30, 100}}), {{"nome", "C3"}}},
      {Linea({{90, 40}, {60.2, 40}}), {{"nome", "C4"}}},
      {Linea({{10, 70}, {30, 70}}), {{"nome", "C5"}}},
  };
}
const char* const kNomiLinee[] = {"C1", "C2", "C3", "C4", "C5"};

std::string Punto(double est, double nord, int epsg) {
  const auto [x, y] = InAltroSistema(kEstOrigine + est, kNordOrigine + nord, epsg);
  char wkt[100];
  std::snprintf(wkt, sizeof wkt, "POINT (%.17g %.17g)", x, y);
  return wkt;
}

// Surveyed in WGS84 degrees: two points near C1's end (the nearer wins), one
// named as the next automatic name would be, one far from every manhole.
std::vector<ElementoDisegnato> Rilievo() {
  return {
      {Punto(0, 0, 4326), {{"nome", "PZ-A"}, {"quota_terreno", "101,5"}}},
      {Punto(30.03, 40, 4326), {{"nome", "PZ-B"}, {"quota_terreno", "99.8"}}},
      {Punto(30, 40.08, 4326), {{"nome", "PZ-B2"}, {"quota_terreno", "99.9"}}},
      {Punto(30, 100, 4326), {{"nome", "P2"}, {"quota_terreno", "98"}, {"quota_recapito", 95.0}}},
      {Punto(200, 200, 4326), {{"nome", "PZ-X"}}},
  };
}

struct PozzettoAtteso {
  const char* nome;
  double est, nord;
  std::optional<double> terreno, recapito;
};

// In order of first appearance; "P2" is the surveyed point's, so the
// automatic names skip it.
const PozzettoAtteso kPozzetti[] = {
    {"PZ-A", 0, 0, 101.5, {}}, {"P1", 0, 40, {}, {}},   {"PZ-B", 30, 40, 99.8, {}},
    {"P3", 60, 40, {}, {}},    {"P2", 30, 100, 98, 95}, {"P4", 90, 40, {}, {}},
    {"P5", 60.2, 40, {}, {}},  {"P6", 10, 70, {}, {}},  {"P7", 30, 70, {}, {}},
};

struct TrattoAtteso {
  int linea;
  const char* pezzo;
  const char* monte;
  const char* valle;
  std::optional<double> area, abitanti, coeffAfflusso, pendenza, diametro;
};

// C1's 0.7 ha and 35 inhabitants split 40 : 30 between its pieces.
const TrattoAtteso kTratti[] = {
    {0, ".1", "PZ-A", "P1", 0.4, 20, 0.6, 5, 300}, {0, ".2", "P1", "PZ-B", 0.3, 15, 0.6, 5, 300},
    {1, "", "P3", "PZ-B", 0.3, {}, {}, {}, {}},    {2, "", "PZ-B", "P2", {}, {}, {}, {}, {}},
    {3, "", "P4", "P5", {}, {}, {}, {}, {}},       {4, "", "P6", "P7", {}, {}, {}, {}, {}},
};

struct Formato {
  const char* nome;
  const char* driver;
  const char* file;
  bool sistemaNelFile;  // records EPSG:32632; otherwise the designer gives it
  bool attributi;       // keeps the fields: a drawing keeps only the CAD layer
  int primoElemento;    // the feature id OGR gives the first line
  CampiImportazione campi;
  friend void PrintTo(const Formato& formato, std::ostream* flusso) { *flusso << formato.nome; }
};

const Formato kFormati[] = {
    {"GeoPackage", "GPKG", "fognatura.gpkg", true, true, 1, {}},
    {"GeoJson", "GeoJSON", "fognatura.geojson", true, true, 0, {}},
    // A Shapefile cuts field names at 10 characters: the designer maps it.
    {"Shapefile",
     "ESRI Shapefile",
     "fognatura.shp",
     true,
     true,
     0,
     {{"tratti.coeff_afflusso", "coeff_affl"}}},
    {"ShapefileSenzaPrj",
     "ESRI Shapefile",
     "fognatura.shp",
     false,
     true,
     0,
     {{"tratti.coeff_afflusso", "coeff_affl"}}},
    {"DxfConSistema", "DXF", "fognatura.dxf", false, false, 0, {}},
};

class Formati : public testing::TestWithParam<Formato> {
 protected:
  std::string NomeLinea(int linea) const {
    return GetParam().attributi ? kNomiLinee[linea]
                                : "T" + std::to_string(GetParam().primoElemento + linea);
  }
  std::string Elemento(int linea) const { return std::to_string(GetParam().primoElemento + linea); }
};

TEST_P(Formati, BecomesTheManholesAndReachesAsDrawn) {
  const Formato& formato = GetParam();
  CartellaProva cartella;
  ScriviStrato(cartella / formato.file, formato.driver, kStrato,
               formato.sistemaNelFile ? std::optional(kUtm32) : std::nullopt, ReteDisegnata());
  ScriviStrato(cartella / "rilievo.gpkg", "GPKG", "rilievo", 4326, Rilievo());
  OpzioniImportazione opzioni;
  opzioni.fileLinee = cartella / formato.file;
  opzioni.filePozzetti = cartella / "rilievo.gpkg";
  opzioni.epsg = formato.sistemaNelFile ? std::nullopt : std::optional(kUtm32);
  opzioni.campi = formato.campi;

  auto esito = ImportaDaGis(opzioni);
  ASSERT_TRUE(std::holds_alternative<Importazione>(esito))
      << std::get<ErroreImportazione>(esito).messaggio;
  const Importazione& importazione = std::get<Importazione>(esito);
  const Rete& rete = importazione.rete;
  EXPECT_EQ(rete.epsg, kUtm32);
  EXPECT_TRUE(rete.posizioniInMetri);
  EXPECT_TRUE(rete.parametri.empty()) << "the default parameters";

  ASSERT_EQ(rete.pozzetti.size(), std::size(kPozzetti));
  for (std::size_t i = 0; i < std::size(kPozzetti); ++i) {
    const PozzettoAtteso& atteso = kPozzetti[i];
    const Pozzetto& pozzetto = rete.pozzetti[i];
    SCOPED_TRACE(atteso.nome);
    EXPECT_EQ(pozzetto.nome, atteso.nome);
    ASSERT_TRUE(pozzetto.x && pozzetto.y);
    EXPECT_NEAR(*pozzetto.x, kEstOrigine + atteso.est, 1e-6) << "the first point's own position";
    EXPECT_NEAR(*pozzetto.y, kNordOrigine + atteso.nord, 1e-6);
    EXPECT_EQ(pozzetto.quotaTerreno, atteso.terreno);
    EXPECT_EQ(pozzetto.quotaRecapito, atteso.recapito);
  }
  ASSERT_EQ(rete.tratti.size(), std::size(kTratti));
  for (std::size_t i = 0; i < std::size(kTratti); ++i) {
    const TrattoAtteso& atteso = kTratti[i];
    const Tratto& tratto = rete.tratti[i];
    EXPECT_EQ(tratto.nome, NomeLinea(atteso.linea) + atteso.pezzo);
    SCOPED_TRACE(tratto.nome);
    EXPECT_EQ(tratto.pozzettoMonte, atteso.monte);
    EXPECT_EQ(tratto.pozzettoValle, atteso.valle);
    EXPECT_FALSE(tratto.lunghezza) << "it follows the positions";
    const auto attesi = {atteso.area, atteso.abitanti, atteso.coeffAfflusso, atteso.pendenza,
                         atteso.diametro};
    const auto avuti = {tratto.area, tratto.abitanti, tratto.coeffAfflusso, tratto.pendenza,
                        tratto.diametro};
    for (auto a = attesi.begin(), b = avuti.begin(); a != attesi.end(); ++a, ++b) {
      if (formato.attributi && *a) {
        ASSERT_TRUE(*b) << "value " << (a - attesi.begin());
        EXPECT_NEAR(**b, **a, 1e-12);
      } else {
        EXPECT_FALSE(*b) << **b;
      }
    }
  }
  const std::string strato = "«" + std::string(kStrato) + "»";
  const std::vector<std::string> messaggi = {
      "Elemento " + Elemento(4) + " di " + strato + ": il tratto " + NomeLinea(4) +
          " termina a metà del tratto " + NomeLinea(2) + " (elemento " + Elemento(2) +
          "); importati senza collegarli.",
      "Elemento 3 di «rilievo»: il punto «PZ-B2» è vicino allo stesso pozzetto del punto "
      "dell'elemento 2, che è più vicino; tralasciato.",
      "Elemento 5 di «rilievo»: il punto «PZ-X» non è vicino a nessun pozzetto; tralasciato.",
  };
  EXPECT_EQ(importazione.messaggi, messaggi);
}

INSTANTIATE_TEST_SUITE_P(ImportaDaGis, Formati, testing::ValuesIn(kFormati),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
