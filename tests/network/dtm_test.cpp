// Ground levels from a terrain model made in the test with GDAL from known
// functions, written as a GeoTIFF or an ASCII grid.

#include "network/dtm.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <functional>
#include <optional>

#include "costruttori.h"
#include "file_di_prova.h"
#include "network/progetto_rete.h"

namespace {

// A raster: its top-left corner, its cells, its system, the level at a
// point of its system, and the cells (column, row) that hold no data.
struct Raster {
  double x0 = 0, y0 = 0;  // top-left corner
  double dx = 1, dy = 1;  // cell width and height
  int colonne = 10, righe = 10;
  std::optional<int> epsg;
  std::function<double(double, double)> quota;
  std::vector<std::pair<int, int>> senzaDato;
};

constexpr double kNodata = -9999;

// Built in memory, cell by cell at the cells' centres, then copied to the
// format's driver as a designer's file would be written.
std::string Scrivi(const Raster& r, const std::string& percorso, const char* formato) {
  GDALAllRegister();
  GDALDriver* memoria = GetGDALDriverManager()->GetDriverByName("MEM");
  GDALDatasetUniquePtr mem(memoria->Create("", r.colonne, r.righe, 1, GDT_Float64, nullptr));
  double geo[6] = {r.x0, r.dx, 0, r.y0, 0, -r.dy};
  mem->SetGeoTransform(geo);
  if (r.epsg) {
    OGRSpatialReference sistema;
    sistema.importFromEPSG(*r.epsg);
    mem->SetSpatialRef(&sistema);
  }
  std::vector<double> valori(static_cast<std::size_t>(r.colonne * r.righe));
  for (int j = 0; j < r.righe; ++j) {
    for (int i = 0; i < r.colonne; ++i) {
      valori[static_cast<std::size_t>(j * r.colonne + i)] =
          r.quota(r.x0 + (i + 0.5) * r.dx, r.y0 - (j + 0.5) * r.dy);
    }
  }
  for (const auto& [i, j] : r.senzaDato) {
    valori[static_cast<std::size_t>(j * r.colonne + i)] = kNodata;
  }
  GDALRasterBand* banda = mem->GetRasterBand(1);
  banda->SetNoDataValue(kNodata);
  EXPECT_EQ(banda->RasterIO(GF_Write, 0, 0, r.colonne, r.righe, valori.data(), r.colonne, r.righe,
                            GDT_Float64, 0, 0),
            CE_None);
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(formato);
  GDALDatasetUniquePtr copia(
      driver->CreateCopy(percorso.c_str(), mem.get(), false, nullptr, nullptr, nullptr));
  EXPECT_TRUE(copia) << formato;
  return percorso;
}

QuoteDtm Quote(const Rete& rete, const std::string& raster, bool sostituisci = false) {
  auto quote = QuoteDaDtm(rete, raster, sostituisci);
  if (const auto* messaggio = std::get_if<std::string>(&quote)) {
    ADD_FAILURE() << *messaggio;
    return {};
  }
  return std::get<QuoteDtm>(std::move(quote));
}

std::optional<double> QuotaDi(const QuoteDtm& quote, std::size_t pozzetto) {
  for (const auto& q : quote.quote) {
    if (q.pozzetto == pozzetto) {
      return q.quota;
    }
  }
  return std::nullopt;
}

std::vector<PuntoTerreno> PuntiDi(const QuoteDtm& quote, const std::string& tratto) {
  std::vector<PuntoTerreno> punti;
  for (const PuntoTerreno& p : quote.punti) {
    if (p.tratto == tratto) {
      punti.push_back(p);
    }
  }
  return punti;
}

bool Elenca(const QuoteDtm& quote, const std::string& frammento) {
  for (const std::string& m : quote.messaggi) {
    if (m.find(frammento) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// --- A plane --------------------------------------------------------------------

// Cells 2 m wide and 1.5 m high: Δ is the smaller, 1.5 m. 300 × 300 cells,
// so that B→C crosses the raster's 256th column and row, and C lies among
// the last few.
double Piano(double x, double y) {
  return 50 + 0.01 * (x - 1000) - 0.03 * (y - 2000);
}

Raster RasterPiano() {
  Raster r;
  r.x0 = 1000;
  r.y0 = 2450;
  r.dx = 2;
  r.dy = 1.5;
  r.colonne = 300;
  r.righe = 300;
  r.quota = Piano;
  return r;
}

// Three manholes well inside; B already has a level.
Rete RetePiano() {
  Rete rete;
  rete.pozzetti = {Pz("A", std::nullopt, 1010.3, 2440.7), Pz("B", 0.0, 1300.9, 2200.2),
                   Pz("C", std::nullopt, 1590.0, 2010.0)};
  rete.tratti = {Tr("AB", "A", "B", std::nullopt), Tr("BC", "B", "C", std::nullopt)};
  return rete;
}

class PianoDtm : public testing::TestWithParam<bool> {};  // sostituisci

TEST_P(PianoDtm, IsReproducedAtTheManholesAndEveryDeltaAlongTheReaches) {
  CartellaProva cartella;
  const std::string raster = Scrivi(RasterPiano(), cartella / "piano.tif", "GTiff");
  const Rete rete = RetePiano();
  const bool sostituisci = GetParam();
  const QuoteDtm quote = Quote(rete, raster, sostituisci);
  EXPECT_TRUE(quote.messaggi.empty());

  ASSERT_EQ(quote.quote.size(), sostituisci ? 3u : 2u);
  for (std::size_t i = 0; i < rete.pozzetti.size(); ++i) {
    const Pozzetto& p = rete.pozzetti[i];
    if (p.quotaTerreno && !sostituisci) {
      EXPECT_EQ(QuotaDi(quote, i), std::nullopt) << p.nome;
    } else {
      ASSERT_TRUE(QuotaDi(quote, i)) << p.nome;
      EXPECT_NEAR(*QuotaDi(quote, i), Piano(*p.x, *p.y), 1e-9) << p.nome;
    }
  }

  EXPECT_EQ(quote.trattiCampionati, (std::vector<std::string>{"AB", "BC"}));
  for (const Tratto& t : rete.tratti) {
    SCOPED_TRACE(t.nome);
    const Pozzetto& m = rete.pozzetti[t.nome == "AB" ? 0 : 1];
    const Pozzetto& v = rete.pozzetti[t.nome == "AB" ? 1 : 2];
    const double lunghezza = std::hypot(*v.x - *m.x, *v.y - *m.y);
    const auto punti = PuntiDi(quote, t.nome);
    ASSERT_EQ(punti.size(), static_cast<std::size_t>(std::ceil(lunghezza / 1.5)) - 1);
    for (std::size_t k = 0; k < punti.size(); ++k) {
      const double s = 1.5 * static_cast<double>(k + 1);
      EXPECT_DOUBLE_EQ(punti[k].progressiva, s);
      const double f = s / lunghezza;
      EXPECT_NEAR(punti[k].quota, Piano(*m.x + f * (*v.x - *m.x), *m.y + f * (*v.y - *m.y)), 1e-9);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dtm, PianoDtm, testing::Bool(), [](const auto& info) {
  return info.param ? std::string("Sostituisci") : std::string("SoloVuote");
});

// --- One point against a small raster: the border, nodata, outside ----------------

// Four columns and three rows of 10 m cells from (0, 30); a cell holds
// 10·column + row; the cell (3, 2) holds no data.
Raster RasterPiccolo() {
  Raster r;
  r.y0 = 30;
  r.dx = r.dy = 10;
  r.colonne = 4;
  r.righe = 3;
  r.quota = [](double x, double y) { return std::floor(x / 10) * 10 + std::floor((30 - y) / 10); };
  r.senzaDato = {{3, 2}};
  return r;
}

struct PuntoSingolo {
  const char* nome;
  double x, y;
  std::optional<double> quota;  // none: not sampled
  const char* messaggio;        // a piece of it, when not sampled
};

const PuntoSingolo kPuntiSingoli[] = {
    {"CentroDiCella", 15, 15, 11, ""},
    {"TraQuattroCentri", 20, 20, 15.5, ""},
    {"MezzaCellaOltreIlBordoSinistro", 0, 15, 1, ""},
    {"AngoloInAltoASinistra", 0, 30, 0, ""},
    {"BordoDestroInAlto", 40, 25, 30, ""},
    {"QuasiAlBordoDestro", 37.5, 25, 30, ""},
    {"AppenaFuoriASinistra", -0.01, 15, std::nullopt, "fuori dal modello"},
    {"AppenaFuoriInBasso", 15, -0.01, std::nullopt, "fuori dal modello"},
    {"LontanoDalModello", 5000, 5000, std::nullopt, "fuori dal modello"},
    // The centre of (2, 2): (3, 2) beside it has no data and weight zero.
    {"NodataAPesoNullo", 25, 5, std::nullopt, "senza dato"},
    {"NodataNelBordo", 40, 0, std::nullopt, "senza dato"},
};

class PuntoDtm : public testing::TestWithParam<PuntoSingolo> {};

TEST_P(PuntoDtm, TakesTheBilinearLevelOrIsListed) {
  CartellaProva cartella;
  const std::string raster = Scrivi(RasterPiccolo(), cartella / "piccolo.tif", "GTiff");
  Rete rete;
  rete.pozzetti = {Pz("P", std::nullopt, GetParam().x, GetParam().y)};
  const QuoteDtm quote = Quote(rete, raster);
  EXPECT_EQ(QuotaDi(quote, 0), GetParam().quota);
  if (GetParam().quota) {
    EXPECT_TRUE(quote.messaggi.empty());
  } else {
    ASSERT_EQ(quote.messaggi.size(), 1u);
    EXPECT_NE(quote.messaggi[0].find("Pozzetto «P»"), std::string::npos) << quote.messaggi[0];
    EXPECT_NE(quote.messaggi[0].find(GetParam().messaggio), std::string::npos) << quote.messaggi[0];
  }
  // With a level of its own and nothing to replace, it is not even listed.
  rete.pozzetti[0].quotaTerreno = 77;
  const QuoteDtm tenuta = Quote(rete, raster);
  EXPECT_TRUE(tenuta.quote.empty());
  EXPECT_TRUE(tenuta.messaggi.empty());
}

INSTANTIATE_TEST_SUITE_P(Dtm, PuntoDtm, testing::ValuesIn(kPuntiSingoli),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- A dip between two manholes, in both formats -----------------------------------

// Ground falling 4 ‰ eastwards from 100 m at x = 0, with a dip 2 m deep
// round x = 60 between A (x = 0.5) and B (x = 100.5) on y = 10.5.
double ConAvvallamento(double x, double) {
  const double u = (x - 60) / 20;
  return 100 - 0.004 * x - (std::abs(u) < 1 ? 2 * (1 - u * u) : 0);
}

class AvvallamentoDtm : public testing::TestWithParam<const char*> {};  // the driver

TEST_P(AvvallamentoDtm, FollowsTheDipListsWhatItCannotSampleAndDeepensThePipe) {
  CartellaProva cartella;
  Raster r;
  r.y0 = 20;
  r.colonne = 150;
  r.righe = 20;
  r.quota = ConAvvallamento;
  // A hole under the reach B→C, and one far from everything.
  r.senzaDato = {{130, 10}, {5, 1}};
  const std::string raster = Scrivi(r, cartella / "dtm", GetParam());

  Rete rete;
  rete.pozzetti = {Pz("A", std::nullopt, 0.5, 10.5),     Pz("B", std::nullopt, 100.5, 10.5),
                   Pz("C", std::nullopt, 140.5, 10.5),   Pz("Fuori", std::nullopt, 500, 10.5),
                   Pz("Fuori con quota", 90.0, 500, 12), Pz("Senza posizione", std::nullopt),
                   Pz("Senza posizione con quota", 95.0)};
  rete.tratti = {Tr("AB", "A", "B", std::nullopt), Tr("BC", "B", "C", std::nullopt),
                 Tr("CF", "C", "Fuori", std::nullopt),
                 Tr("SS", "Senza posizione con quota", "Senza posizione", 30.0)};
  rete.parametri = ParametriBase();
  rete.terrenoTratti = {{"AB", 50, 1.0}, {"BC", 20, 99.0}};  // from an earlier run
  const QuoteDtm quote = Quote(rete, raster);

  // Cell centres: the cells' own values, an ASCII grid's to its decimals.
  constexpr double kEsatto = 1e-9;
  EXPECT_NEAR(*QuotaDi(quote, 0), ConAvvallamento(0.5, 0), kEsatto);
  EXPECT_NEAR(*QuotaDi(quote, 1), ConAvvallamento(100.5, 0), kEsatto);
  EXPECT_NEAR(*QuotaDi(quote, 2), ConAvvallamento(140.5, 0), kEsatto);
  EXPECT_EQ(QuotaDi(quote, 3), std::nullopt);
  EXPECT_EQ(quote.trattiCampionati, std::vector<std::string>{"AB"});
  EXPECT_EQ(quote.messaggi.size(), 5u);
  EXPECT_TRUE(Elenca(quote, "Pozzetto «Fuori»: è fuori dal modello")) << quote.messaggi[0];
  EXPECT_TRUE(Elenca(quote, "Pozzetto «Senza posizione»: non ha una posizione"));
  EXPECT_TRUE(Elenca(quote, "Tratto «SS»: i suoi pozzetti non hanno una posizione"));
  EXPECT_FALSE(Elenca(quote, "«Fuori con quota»"));
  EXPECT_FALSE(Elenca(quote, "«Senza posizione con quota»"));
  EXPECT_TRUE(Elenca(quote, "Tratto «BC»: un punto lungo il tratto cade su celle senza dato"));
  EXPECT_TRUE(Elenca(quote, "Tratto «CF»: un punto lungo il tratto è fuori dal modello"));

  // Along A→B every metre from 1 to 99, on the cells' centres.
  const auto punti = PuntiDi(quote, "AB");
  ASSERT_EQ(punti.size(), 99u);
  for (const PuntoTerreno& p : punti) {
    EXPECT_NEAR(p.quota, ConAvvallamento(0.5 + p.progressiva, 0), kEsatto) << p.progressiva;
  }

  // Applied: AB's rows replaced, BC's earlier rows kept, the design deepens.
  Rete dopo = rete;
  ApplicaQuoteDtm(dopo, quote);
  EXPECT_EQ(dopo.pozzetti[0].quotaTerreno, QuotaDi(quote, 0));
  EXPECT_EQ(dopo.pozzetti[3].quotaTerreno, std::nullopt);
  EXPECT_EQ(dopo.pozzetti[4].quotaTerreno, 90.0);
  ASSERT_EQ(dopo.terrenoTratti.size(), 100u);
  EXPECT_EQ(dopo.terrenoTratti[0].tratto, "BC");
  EXPECT_EQ(dopo.terrenoTratti[0].quota, 99.0);
  Rete senza = dopo;
  senza.terrenoTratti.clear();
  const double fondoCon = *ProgettaRete(dopo).tratti[0].quotaFondoMonte;
  const double fondoSenza = *ProgettaRete(senza).tratti[0].quotaFondoMonte;
  EXPECT_LT(fondoCon, fondoSenza - 1);
}

INSTANTIATE_TEST_SUITE_P(Dtm, AvvallamentoDtm, testing::Values("GTiff", "AAIGrid"),
                         [](const auto& info) { return std::string(info.param); });

// --- Coordinate systems ---------------------------------------------------------------

// The network in UTM 32N, the raster in UTM 33N round 12° E, 45° N, where
// the two zones meet: a plane in the raster's system, sampled where the
// network's positions fall in it.
TEST(Dtm, ARasterInAnotherSystemIsSampledWhereTheManholesFallInIt) {
  GDALAllRegister();
  OGRSpatialReference utm32, utm33, gradi;
  utm32.importFromEPSG(32632);
  utm33.importFromEPSG(32633);
  gradi.importFromEPSG(4326);
  for (auto* s : {&utm32, &utm33, &gradi}) {
    s->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  }
  std::unique_ptr<OGRCoordinateTransformation> daGradi(
      OGRCreateCoordinateTransformation(&gradi, &utm32));
  std::unique_ptr<OGRCoordinateTransformation> in33(
      OGRCreateCoordinateTransformation(&utm32, &utm33));
  double x[2] = {12.0, 12.004}, y[2] = {45.0, 45.0003};
  ASSERT_TRUE(daGradi->Transform(2, x, y));
  Rete rete;
  rete.epsg = 32632;
  rete.pozzetti = {Pz("A", std::nullopt, x[0], y[0]), Pz("B", std::nullopt, x[1], y[1])};
  rete.tratti = {Tr("AB", "A", "B", std::nullopt)};

  double cx = x[0], cy = y[0];
  ASSERT_TRUE(in33->Transform(1, &cx, &cy));
  Raster r;
  r.epsg = 32633;
  r.x0 = std::floor(cx) - 1000;
  r.y0 = std::floor(cy) + 1000;
  r.dx = r.dy = 10;
  r.colonne = r.righe = 200;
  const auto piano = [&](double px, double py) {
    return 200 + 0.002 * (px - r.x0) + 0.001 * (py - r.y0);
  };
  r.quota = piano;
  CartellaProva cartella;
  const QuoteDtm quote = Quote(rete, Scrivi(r, cartella / "utm33.tif", "GTiff"));
  EXPECT_TRUE(quote.messaggi.empty());
  const auto atteso = [&](double px, double py) {
    EXPECT_TRUE(in33->Transform(1, &px, &py));
    return piano(px, py);
  };
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(QuotaDi(quote, i));
    EXPECT_NEAR(*QuotaDi(quote, i), atteso(x[i], y[i]), 1e-6);
  }
  // Δ is the cell's side measured in the network's system: 10 m, give or
  // take the two zones' scale factors.
  const auto punti = PuntiDi(quote, "AB");
  ASSERT_GT(punti.size(), 20u);
  EXPECT_NEAR(punti[0].progressiva, 10, 0.05);
  const double lunghezza = std::hypot(x[1] - x[0], y[1] - y[0]);
  for (const PuntoTerreno& p : punti) {
    const double f = p.progressiva / lunghezza;
    EXPECT_NEAR(p.quota, atteso(x[0] + f * (x[1] - x[0]), y[0] + f * (y[1] - y[0])), 1e-6);
  }
}

// --- Files that are no terrain model ----------------------------------------------------

struct RasterGuasto {
  const char* nome;
  std::function<std::string(CartellaProva&)> prepara;  // gives the path
  const char* frammento;
};

const RasterGuasto kRasterGuasti[] = {
    {"Inesistente", [](CartellaProva& c) { return c / "manca.tif"; }, "non esiste"},
    {"Testo",
     [](CartellaProva& c) {
       ScriviFile(c / "dtm.tif", "quota 100\n");
       return c / "dtm.tif";
     },
     "non è un raster che GDAL legge"},
    {"TiffTroncato",
     [](CartellaProva& c) {
       Scrivi(RasterPiano(), c / "dtm.tif", "GTiff");
       std::filesystem::resize_file(c / "dtm.tif", 600);
       return c / "dtm.tif";
     },
     "Il modello del terreno"},
    {"SenzaGeoriferimento",
     [](CartellaProva& c) {
       ScriviFile(c / "dtm.pgm", std::string("P5\n2 2\n255\n") + "\x01\x02\x03\x04");
       return c / "dtm.pgm";
     },
     "non è georiferito"},
};

class RasterIllegibile : public testing::TestWithParam<RasterGuasto> {};

TEST_P(RasterIllegibile, GivesOneItalianMessage) {
  CartellaProva cartella;
  const std::string percorso = GetParam().prepara(cartella);
  const auto esito = QuoteDaDtm(RetePiano(), percorso, true);
  const auto* messaggio = std::get_if<std::string>(&esito);
  ASSERT_NE(messaggio, nullptr);
  EXPECT_NE(messaggio->find(GetParam().frammento), std::string::npos) << *messaggio;
  EXPECT_EQ(messaggio->find('\n'), std::string::npos) << *messaggio;
}

INSTANTIATE_TEST_SUITE_P(Dtm, RasterIllegibile, testing::ValuesIn(kRasterGuasti),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
