// The import of a drawn network, on files written with OGR in the formats a
// designer brings from a GIS or from CAD.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "disegno_di_prova.h"
#include "file_di_prova.h"
#include "network/importa_gis.h"

namespace {

// EPSG code of the projected system in metres. Formats that record a system get it in the file,
// and the others get it through opzioni.epsg. Either way the import must report it back as
// rete.epsg.
constexpr int kUtm32 = 32632;
// Name of the layer holding the drawn lines. Messages quote it between «» after the feature id.
constexpr const char* kStrato = "fognatura";

// One manhole the import must produce. est and nord are offsets in metres from kEstOrigine and
// kNordOrigine. The two levels are expected only where a surveyed point supplies them, and are
// empty otherwise.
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

// One reach the import must produce. linea indexes the drawn line, whose name comes from
// NomeLinea. pezzo is the suffix added when a line is cut at a manhole it passes through. monte
// and valle are the upstream and downstream manhole names.
struct TrattoAtteso {
  int linea;
  const char* pezzo;
  const char* monte;
  const char* valle;
  // area and abitanti are split between the pieces in proportion to their length, while the other
  // three values are copied to every piece. For example, C1 runs 40 m from PZ-A to P1 and 30 m to
  // PZ-B, so 0.7 ha gives 0.4 and 0.3, and 35 inhabitants give 20 and 15.
  std::optional<double> area, abitanti, coeffAfflusso, pendenza, diametro;
};

// C1's 0.7 ha and 35 inhabitants split 40 : 30 between its pieces.
const TrattoAtteso kTratti[] = {
    {0, ".1", "PZ-A", "P1", 0.4, 20, 0.6, 5, 300}, {0, ".2", "P1", "PZ-B", 0.3, 15, 0.6, 5, 300},
    {1, "", "P3", "PZ-B", 0.3, {}, {}, {}, {}},    {2, "", "PZ-B", "P2", {}, {}, {}, {}, {}},
    {3, "", "P4", "P5", {}, {}, {}, {}, {}},       {4, "", "P6", "P7", {}, {}, {}, {}, {}},
};

// One file format in which the same drawn network is written, with what that format keeps and how
// its ids start.
struct Formato {
  const char* nome;
  const char* driver;
  const char* file;
  bool sistemaNelFile;  // records EPSG:32632; otherwise the designer gives it
  bool attributi;       // keeps the fields: a drawing keeps only the CAD layer
  int primoElemento;    // the feature id OGR gives the first line
  // Map from the import's field keys to the file's own field names, handed unchanged to
  // opzioni.campi.
  CampiImportazione campi;
  friend void PrintTo(const Formato& formato, std::ostream* flusso) { *flusso << formato.nome; }
};

// The two Shapefile cases write the same file name. The second one records no system, so the test
// must pass the system itself. DXF keeps no fields, so the names there are built from feature ids
// and every value stays empty.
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

// The helpers build the names and ids that the import is expected to use for each format.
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
  // The survey is always written in EPSG:4326 degrees, so its points must be brought into the
  // lines' system before they are matched to manholes.
  ScriviStrato(cartella / formato.file, formato.driver, kStrato,
               formato.sistemaNelFile ? std::optional(kUtm32) : std::nullopt, ReteDisegnata());
  ScriviStrato(cartella / "rilievo.gpkg", "GPKG", "rilievo", 4326, Rilievo());
  OpzioniImportazione opzioni;
  opzioni.fileLinee = cartella / formato.file;
  opzioni.filePozzetti = cartella / "rilievo.gpkg";
  // The system is given only when the file lacks it, which also checks that a recorded system
  // needs no help.
  opzioni.epsg = formato.sistemaNelFile ? std::nullopt : std::optional(kUtm32);
  opzioni.campi = formato.campi;

  auto esito = ImportaDaGis(opzioni);
  ASSERT_TRUE(std::holds_alternative<Importazione>(esito))
      << std::get<ErroreImportazione>(esito).messaggio;
  const Importazione& importazione = std::get<Importazione>(esito);
  const Rete& rete = importazione.rete;
  EXPECT_EQ(rete.epsg, kUtm32);
  EXPECT_TRUE(rete.posizioniInMetri);
  // An empty parametri means the import sets no design parameter and leaves the defaults in force.
  EXPECT_TRUE(rete.parametri.empty()) << "the default parameters";

  // Manholes must come out in the order kPozzetti lists them, which is their order of first
  // appearance. The check is done index by index.
  ASSERT_EQ(rete.pozzetti.size(), std::size(kPozzetti));
  for (std::size_t i = 0; i < std::size(kPozzetti); ++i) {
    const PozzettoAtteso& atteso = kPozzetti[i];
    const Pozzetto& pozzetto = rete.pozzetti[i];
    SCOPED_TRACE(atteso.nome);
    EXPECT_EQ(pozzetto.nome, atteso.nome);
    ASSERT_TRUE(pozzetto.x && pozzetto.y);
    // The 1e-6 m margin absorbs floating-point error in the absolute coordinates, whose magnitude
    // is large.
    EXPECT_NEAR(*pozzetto.x, kEstOrigine + atteso.est, 1e-6) << "the first point's own position";
    EXPECT_NEAR(*pozzetto.y, kNordOrigine + atteso.nord, 1e-6);
    // Only PZ-A, PZ-B and P2 carry levels, and only P2 has an outfall level. Every other manhole
    // must keep both empty.
    EXPECT_EQ(pozzetto.quotaTerreno, atteso.terreno);
    EXPECT_EQ(pozzetto.quotaRecapito, atteso.recapito);
  }
  ASSERT_EQ(rete.tratti.size(), std::size(kTratti));
  for (std::size_t i = 0; i < std::size(kTratti); ++i) {
    const TrattoAtteso& atteso = kTratti[i];
    const Tratto& tratto = rete.tratti[i];
    // The name is checked before SCOPED_TRACE so that the failures below are labelled with the
    // name actually imported.
    EXPECT_EQ(tratto.nome, NomeLinea(atteso.linea) + atteso.pezzo);
    SCOPED_TRACE(tratto.nome);
    EXPECT_EQ(tratto.pozzettoMonte, atteso.monte);
    EXPECT_EQ(tratto.pozzettoValle, atteso.valle);
    // The length stays empty, so the reach length follows from the manhole positions.
    EXPECT_FALSE(tratto.lunghezza) << "it follows the positions";
    // The two lists hold the same five fields in the same order, so the loop below walks them in
    // step.
    const auto attesi = {atteso.area, atteso.abitanti, atteso.coeffAfflusso, atteso.pendenza,
                         atteso.diametro};
    const auto avuti = {tratto.area, tratto.abitanti, tratto.coeffAfflusso, tratto.pendenza,
                        tratto.diametro};
    for (auto a = attesi.begin(), b = avuti.begin(); a != attesi.end(); ++a, ++b) {
      // A value is required only when the format keeps fields and the table expects one. Every
      // other case must be empty. The streamed **b is evaluated only when the check fails, so it
      // dereferences only a value that is present.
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
      "Elemento 2 di «rilievo»: il punto «PZ-B2» è vicino allo stesso pozzetto del punto "
      "dell'elemento 3, che è più vicino; tralasciato.",
      "Elemento 5 di «rilievo»: il punto «PZ-X» non è vicino a nessun pozzetto; tralasciato.",
  };
  // The whole vector is compared, so an extra, missing or reordered message fails.
  EXPECT_EQ(importazione.messaggi, messaggi);
}

// Each instance is named after Formato::nome.
INSTANTIATE_TEST_SUITE_P(ImportaDaGis, Formati, testing::ValuesIn(kFormati),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- What is left out --------------------------------------------------------

std::variant<Importazione, ErroreImportazione> Importa(const std::string& linee,
                                                       double tolleranza = 0.10) {
  // Helper that imports lines only, with no survey and no system given. The file must therefore
  // record its own system. The default tolerance is 0.10 m.
  OpzioniImportazione opzioni;
  opzioni.fileLinee = linee;
  opzioni.tolleranza = tolleranza;
  return ImportaDaGis(opzioni);
}

// Reach names in the order the import produced them.
std::vector<std::string> NomiTratti(const Rete& rete) {
  std::vector<std::string> nomi;
  for (const Tratto& tratto : rete.tratti) {
    nomi.push_back(tratto.nome);
  }
  return nomi;
}

// A feature written second, after reach B, with the reach names and the single message it should
// leave.
struct Tralasciato {
  const char* nome;
  ElementoDisegnato elemento;  // feature 2, after the reach B
  std::vector<std::string> tratti;
  const char* messaggio;  // empty: none
  friend void PrintTo(const Tralasciato& t, std::ostream* flusso) { *flusso << t.nome; }
};

const Tralasciato kTralasciati[] = {
    {"SenzaGeometria",
     {"", {}},
     {"B"},
     "Elemento 2 di «fognatura»: non ha geometria; tralasciato."},
    {"Punto",
     {"POINT (500100 5000000)", {}},
     {"B"},
     "Elemento 2 di «fognatura»: non è una linea; tralasciato."},
    {"Poligono",
     {"POLYGON ((500100 5000000,500110 5000000,500110 5000010,500100 5000000))", {}},
     {"B"},
     "Elemento 2 di «fognatura»: non è una linea; tralasciato."},
    {"LineaInDueParti",
     {"MULTILINESTRING ((500100 5000000,500150 5000000),(500200 5000000,500250 5000000))", {}},
     {"B"},
     "Elemento 2 di «fognatura»: è una linea in 2 parti; tralasciato."},
    {"LineaInUnaParte", {"MULTILINESTRING ((500100 5000000,500150 5000000))", {}}, {"B", "T2"}, ""},
    {"ArcoDiCerchio",
     {"CIRCULARSTRING (500100 5000000,500110 5000010,500120 5000000)", {}},
     {"B"},
     "Elemento 2 di «fognatura»: è un arco o una curva; tralasciato."},
    {"PiuCortaDellaTolleranza",
     {Linea({{100, 0}, {100.06, 0}}), {}},
     {"B"},
     "Elemento 2 di «fognatura»: il tratto T2 è più corto della tolleranza; tralasciato."},
    {"TuttiIVerticiSuUnPozzetto",
     {Linea({{100, 0}, {100.08, 0}, {100, 0.08}}), {}},
     {"B"},
     "Elemento 2 di «fognatura»: il tratto T2 ha tutti i vertici su un solo pozzetto; "
     "tralasciato."},
    {"ValoreCheNonSiLegge",
     {Linea({{100, 0}, {150, 0}}), {{"area", "1,2,3"}}},
     {"B", "T2"},
     "Elemento 2 di «fognatura»: il valore «1,2,3» del campo «area» non si legge; lasciato "
     "vuoto."},
    {"NomeDiSoliSpazi", {Linea({{100, 0}, {150, 0}}), {{"nome", "  "}}}, {"B", "T2"}, ""},
};

class Tralasciati : public testing::TestWithParam<Tralasciato> {};

TEST_P(Tralasciati, AreListedWithTheirFeatureAndTheRestIsImported) {
  CartellaProva cartella;
  const std::string file = cartella / "fognatura.gpkg";
  // In a GeoPackage B is feature 1, so the parametric feature is feature 2, which every message
  // names.
  ScriviStrato(file, "GPKG", kStrato, kUtm32,
               {{Linea({{0, 0}, {50, 0}}), {{"nome", "B"}, {"area", "2"}}}, GetParam().elemento});
  auto esito = Importa(file);
  ASSERT_TRUE(std::holds_alternative<Importazione>(esito))
      << std::get<ErroreImportazione>(esito).messaggio;
  const Importazione& importazione = std::get<Importazione>(esito);
  EXPECT_EQ(NomiTratti(importazione.rete), GetParam().tratti);
  // T2 starts at 100 m and B ends at 50 m, so nothing is shared. Each imported reach therefore
  // brings its own two manholes.
  EXPECT_EQ(importazione.rete.pozzetti.size(), 2 * GetParam().tratti.size())
      << "no manhole of what is left out";
  const std::string messaggio = GetParam().messaggio;
  EXPECT_EQ(importazione.messaggi,
            messaggio.empty() ? std::vector<std::string>{} : std::vector{messaggio});
  // B's area must survive whatever happens to the second feature.
  EXPECT_EQ(importazione.rete.tratti.front().area, 2.0);
  if (importazione.rete.tratti.size() > 1) {
    // The unreadable area must stay empty rather than being read as 0.
    EXPECT_FALSE(importazione.rete.tratti.back().area) << "empty, not zero";
  }
}

INSTANTIATE_TEST_SUITE_P(ImportaDaGis, Tralasciati, testing::ValuesIn(kTralasciati),
                         [](const auto& info) { return std::string(info.param.nome); });

// An arc and a circle drawn in CAD, which OGR reads as lines of many
// vertices: its writer has no arcs, so their entities go into the drawing's
// text as a CAD program writes them.
TEST(ImportaDaGis, ArcsAndCirclesOfADrawingAreListedAndLeftOut) {
  CartellaProva cartella;
  const std::string file = cartella / "fognatura.dxf";
  // The DXF is written with a single line, which keeps feature id 0.
  ScriviStrato(file, "DXF", kStrato, std::nullopt, {{Linea({{0, 0}, {50, 0}}), {}}});
  std::string testo = LeggiFile(file);
  // The search starts from ENTITIES so that the ENDSEC found is the one closing the entities
  // section, and the new entities are inserted before it.
  const auto fine = testo.find("  0\nENDSEC", testo.find("ENTITIES"));
  ASSERT_NE(fine, std::string::npos);
  // Group code 8 puts both entities on layer fognatura, so they are read together with the line as
  // features 1 and 2.
  testo.insert(fine,
               "  0\nARC\n100\nAcDbEntity\n  8\nfognatura\n100\nAcDbCircle\n 10\n500050\n"
               " 20\n5000010\n 40\n10\n100\nAcDbArc\n 50\n0\n 51\n90\n"
               "  0\nCIRCLE\n100\nAcDbEntity\n  8\nfognatura\n100\nAcDbCircle\n 10\n500080\n"
               " 20\n5000000\n 40\n1\n");
  ScriviFile(file, testo);
  OpzioniImportazione opzioni;
  opzioni.fileLinee = file;
  opzioni.epsg = kUtm32;
  auto esito = ImportaDaGis(opzioni);
  ASSERT_TRUE(std::holds_alternative<Importazione>(esito))
      << std::get<ErroreImportazione>(esito).messaggio;
  const Importazione& importazione = std::get<Importazione>(esito);
  // The line is named from its id 0 because a drawing keeps no name field.
  EXPECT_EQ(NomiTratti(importazione.rete), std::vector<std::string>{"T0"});
  EXPECT_EQ(importazione.rete.pozzetti.size(), 2u);
  EXPECT_EQ(importazione.messaggi,
            (std::vector<std::string>{
                "Elemento 1 di «fognatura»: è un arco o un cerchio; tralasciato.",
                "Elemento 2 di «fognatura»: è un arco o un cerchio; tralasciato.",
            }));
}

// --- The tolerance --------------------------------------------------------------

struct CasoTolleranza {
  const char* nome;
  double tolleranza;
  // Expected manhole count for two lines whose ends are 0.2 m apart: 4 means the ends stay apart
  // and 3 means they are joined. The cases show the default tolerance is below 0.2 m and that a
  // distance equal to the tolerance still joins.
  std::size_t pozzetti;
  friend void PrintTo(const CasoTolleranza& c, std::ostream* flusso) { *flusso << c.nome; }
};

// Two lines whose ends are 0.2 m apart.
const CasoTolleranza kTolleranze[] = {
    {"Predefinita", kTolleranzaImportazione, 4},
    {"UgualeAllaDistanza", 0.2, 3},
    {"Maggiore", 0.25, 3},
};

class Tolleranza : public testing::TestWithParam<CasoTolleranza> {};

TEST_P(Tolleranza, JoinsTheEndsWithinIt) {
  CartellaProva cartella;
  const std::string file = cartella / "fognatura.gpkg";
  ScriviStrato(file, "GPKG", kStrato, kUtm32,
               {{Linea({{0, 0}, {50, 0}}), {}}, {Linea({{50.2, 0}, {100, 0}}), {}}});
  auto esito = Importa(file, GetParam().tolleranza);
  ASSERT_TRUE(std::holds_alternative<Importazione>(esito));
  const Rete& rete = std::get<Importazione>(esito).rete;
  EXPECT_EQ(rete.pozzetti.size(), GetParam().pozzetti);
  ASSERT_EQ(rete.tratti.size(), 2u);
  // The shared manhole must be exactly the joint, downstream of the first line and upstream of the
  // second.
  EXPECT_EQ(rete.tratti[0].pozzettoValle == rete.tratti[1].pozzettoMonte, GetParam().pozzetti == 3);
}

INSTANTIATE_TEST_SUITE_P(ImportaDaGis, Tolleranza, testing::ValuesIn(kTolleranze),
                         [](const auto& info) { return std::string(info.param.nome); });

// Two manholes 0.15 m apart, both within the tolerance of a later vertex:
// it joins the nearer, though the other was placed first.
TEST(ImportaDaGis, AVertexJoinsTheNearestManholeWithinTheTolerance) {
  CartellaProva cartella;
  const std::string file = cartella / "fognatura.gpkg";
  // Primo ends at (0,0) and Secondo at (0.15,0), which are 0.15 m apart and therefore two
  // manholes. Terzo starts 0.09 m from the first and 0.06 m from the second, so it joins Secondo.
  // That gives 2 + 2 + 1 = 5 manholes.
  ScriviStrato(file, "GPKG", kStrato, kUtm32,
               {{Linea({{0, 50}, {0, 0}}), {{"nome", "Primo"}}},
                {Linea({{0.15, -50}, {0.15, 0}}), {{"nome", "Secondo"}}},
                {Linea({{0.09, 0}, {50, 0}}), {{"nome", "Terzo"}}}});
  auto esito = Importa(file);
  ASSERT_TRUE(std::holds_alternative<Importazione>(esito));
  const Rete& rete = std::get<Importazione>(esito).rete;
  EXPECT_EQ(rete.pozzetti.size(), 5u);
  ASSERT_EQ(rete.tratti.size(), 3u);
  EXPECT_EQ(rete.tratti[2].pozzettoMonte, rete.tratti[1].pozzettoValle);
  EXPECT_NE(rete.tratti[2].pozzettoMonte, rete.tratti[0].pozzettoValle);
}

// Points that give no position are listed; the import goes on.
TEST(ImportaDaGis, SurveyedPointsWithoutAPositionAreListed) {
  CartellaProva cartella;
  const std::string linee = cartella / "fognatura.gpkg";
  const std::string punti = cartella / "rilievo.gpkg";
  ScriviStrato(linee, "GPKG", kStrato, kUtm32, {{Linea({{0, 0}, {50, 0}}), {}}});
  // A latitude beyond 90° cannot be transformed, a line is not a point, and an empty geometry has
  // no position. Valle is still matched despite its unreadable level.
  ScriviStrato(punti, "GPKG", "rilievo", 4326,
               {{"POINT (11 95)", {{"nome", "Oltre il polo"}}},
                {"LINESTRING (11 45,11.1 45)", {{"nome", "Linea"}}},
                {"", {{"nome", "Vuoto"}}},
                {Punto(50, 0, 4326), {{"nome", "Valle"}, {"quota_terreno", "circa 100"}}}});
  OpzioniImportazione opzioni;
  opzioni.fileLinee = linee;
  opzioni.filePozzetti = punti;
  auto esito = ImportaDaGis(opzioni);
  ASSERT_TRUE(std::holds_alternative<Importazione>(esito))
      << std::get<ErroreImportazione>(esito).messaggio;
  const Importazione& importazione = std::get<Importazione>(esito);
  // Valle names the downstream manhole even though its level could not be read.
  EXPECT_EQ(importazione.rete.pozzetti[1].nome, "Valle");
  EXPECT_FALSE(importazione.rete.pozzetti[1].quotaTerreno);
  EXPECT_EQ(
      importazione.messaggi,
      (std::vector<std::string>{
          "Elemento 1 di «rilievo»: non si porta nel sistema di riferimento delle linee; "
          "tralasciato.",
          "Elemento 2 di «rilievo»: non è un punto; tralasciato.",
          "Elemento 3 di «rilievo»: non ha geometria; tralasciato.",
          "Elemento 4 di «rilievo»: il valore «circa 100» del campo «quota_terreno» non si legge; "
          "lasciato vuoto.",
      }));
}

// Topology errors are the core's to mark: a ring and two outgoing reaches at
// one manhole come in as drawn.
TEST(ImportaDaGis, ARingAndTwoOutgoingReachesComeInAsDrawn) {
  CartellaProva cartella;
  const std::string file = cartella / "fognatura.gpkg";
  // Anello is cut at each vertex into three reaches, and its last one closes back on its first
  // manhole. Uscita leaves that same manhole, giving 4 manholes and no message.
  ScriviStrato(file, "GPKG", kStrato, kUtm32,
               {{Linea({{0, 0}, {40, 0}, {40, 40}, {0, 0}}), {{"nome", "Anello"}}},
                {Linea({{0, 0}, {-40, 0}}), {{"nome", "Uscita"}}}});
  auto esito = Importa(file);
  ASSERT_TRUE(std::holds_alternative<Importazione>(esito));
  const Importazione& importazione = std::get<Importazione>(esito);
  const Rete& rete = importazione.rete;
  EXPECT_EQ(NomiTratti(rete),
            (std::vector<std::string>{"Anello.1", "Anello.2", "Anello.3", "Uscita"}));
  EXPECT_EQ(rete.pozzetti.size(), 4u);
  EXPECT_EQ(rete.tratti[2].pozzettoValle, rete.tratti[0].pozzettoMonte);
  EXPECT_EQ(rete.tratti[3].pozzettoMonte, rete.tratti[0].pozzettoMonte);
  EXPECT_TRUE(importazione.messaggi.empty());
}

// --- Refused -------------------------------------------------------------------

struct Rifiuto {
  // prepara writes the files into the test folder and fills the options. frammento is a substring
  // the message must contain.
  const char* nome;
  void (*prepara)(const CartellaProva& cartella, OpzioniImportazione& opzioni);
  ErroreImportazione::Tipo tipo;
  const char* frammento;
  friend void PrintTo(const Rifiuto& r, std::ostream* flusso) { *flusso << r.nome; }
};

// Writes the drawn network with no recorded system in the given format and points the options at
// it.
void LineeSenzaSistema(const CartellaProva& c, OpzioniImportazione& o, const char* driver,
                       const char* file) {
  ScriviStrato(c / file, driver, kStrato, std::nullopt, ReteDisegnata());
  o.fileLinee = c / file;
}

// All three layers go to reti.gpkg. The expected message lists only the two line layers, so the
// point layer rilievo is not a candidate.
void DueStrati(const CartellaProva& c, OpzioniImportazione& o) {
  ScriviStrato(c / "reti.gpkg", "GPKG", "nere", kUtm32, ReteDisegnata());
  ScriviStrato(c / "reti.gpkg", "GPKG", "bianche", kUtm32, ReteDisegnata(), true);
  ScriviStrato(c / "reti.gpkg", "GPKG", "rilievo", kUtm32, {{Punto(0, 0, kUtm32), {}}}, true);
  o.fileLinee = c / "reti.gpkg";
}

// A valid network with a system, used where the refusal must come from something else.
void Rete(const CartellaProva& c, OpzioniImportazione& o) {
  ScriviStrato(c / "rete.gpkg", "GPKG", kStrato, kUtm32, ReteDisegnata());
  o.fileLinee = c / "rete.gpkg";
}

using T = ErroreImportazione::Tipo;

// In these cases a missing, unknown or ambiguous choice by the user is reported as Uso. An
// unreadable file, a system in degrees or a file with no line layers is reported as Lettura.
const Rifiuto kRifiuti[] = {
    {"DxfSenzaSistema",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       LineeSenzaSistema(c, o, "DXF", "rete.dxf");
     },
     T::Uso, "non registra il suo sistema di riferimento: indicalo (--sistema EPSG:N"},
    {"ShapefileSenzaPrj",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       LineeSenzaSistema(c, o, "ESRI Shapefile", "rete.shp");
     },
     T::Uso, "il sistema nella finestra d'importazione"},
    {"GeoPackageSenzaSistema",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       LineeSenzaSistema(c, o, "GPKG", "rete.gpkg");
     },
     T::Uso, "non registra il suo sistema"},
    {"SistemaSconosciuto",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       LineeSenzaSistema(c, o, "DXF", "rete.dxf");
       o.epsg = 999999;
     },
     T::Uso, "Il sistema di riferimento EPSG:999999 non è conosciuto."},
    {"LineeInGradi",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       ScriviStrato(c / "rete.geojson", "GeoJSON", kStrato, 4326,
                    {{"LINESTRING (11.1 45.1,11.2 45.2)", {}}});
       o.fileLinee = c / "rete.geojson";
     },
     T::Lettura, "serve un sistema proiettato in metri"},
    {"LineeInGradiConUnSistemaDato",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       LineeSenzaSistema(c, o, "DXF", "rete.dxf");
       // A system given by the user is refused just like one recorded in the file when it is in
       // degrees.
       o.epsg = 4326;
     },
     T::Lettura, "serve un sistema proiettato in metri"},
    {"DueStratiDiLinee", DueStrati, T::Uso,
     "ha più strati di linee, scegline uno: «nere», «bianche»."},
    {"StratoCheNonCe",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       DueStrati(c, o);
       // Naming a layer that is not there lists the line layers in the message.
       o.strato = "miste";
     },
     T::Uso, "non ha lo strato «miste»; i suoi strati di linee: «nere», «bianche»."},
    {"SoloPunti",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       ScriviStrato(c / "punti.gpkg", "GPKG", "rilievo", kUtm32, Rilievo());
       o.fileLinee = c / "punti.gpkg";
     },
     T::Lettura, "non ha strati di linee."},
    {"CampoMappatoCheNonCe",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       Rete(c, o);
       // Mapping a key to an absent field lists the file's fields, which start in alphabetical
       // order.
       o.campi["tratti.area"] = "superficie";
     },
     T::Uso,
     "non ha il campo «superficie» indicato per tratti.area; i suoi campi: «abitanti», «area», "},
    {"ChiaveSconosciuta",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       Rete(c, o);
       // The key is not among those the import accepts, even though the field it names exists.
       o.campi["tratti.lunghezza"] = "nome";
     },
     T::Uso, "La chiave «tratti.lunghezza» non è tra quelle dei campi: tratti.nome, "},
    {"FileInesistente",
     [](const CartellaProva& c, OpzioniImportazione& o) { o.fileLinee = c / "manca.gpkg"; },
     T::Lettura, "non esiste."},
    {"NonVettoriale",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       // A plain-text file carrying the GeoPackage extension.
       ScriviFile(c / "rete.gpkg", "non un GeoPackage\n");
       o.fileLinee = c / "rete.gpkg";
     },
     T::Lettura, "non si apre come file vettoriale"},
    {"PuntiSenzaSistema",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       Rete(c, o);
       // The lines have a system, but the points file has none, and its layer is named in the
       // message.
       ScriviStrato(c / "punti.shp", "ESRI Shapefile", "punti", std::nullopt, Rilievo());
       o.filePozzetti = c / "punti.shp";
     },
     T::Uso, "Lo strato «punti» del file"},
    {"DueStratiDiPunti",
     [](const CartellaProva& c, OpzioniImportazione& o) {
       Rete(c, o);
       ScriviStrato(c / "punti.gpkg", "GPKG", "rilievo", kUtm32, Rilievo());
       ScriviStrato(c / "punti.gpkg", "GPKG", "quote", kUtm32, Rilievo(), true);
       o.filePozzetti = c / "punti.gpkg";
     },
     T::Uso, "ha più strati di punti, scegline uno: «rilievo», «quote»."},
};

class Rifiutata : public testing::TestWithParam<Rifiuto> {};

TEST_P(Rifiutata, WithOneItalianMessage) {
  CartellaProva cartella;
  OpzioniImportazione opzioni;
  GetParam().prepara(cartella, opzioni);
  auto esito = ImportaDaGis(opzioni);
  ASSERT_TRUE(std::holds_alternative<ErroreImportazione>(esito));
  const ErroreImportazione& errore = std::get<ErroreImportazione>(esito);
  EXPECT_EQ(errore.tipo, GetParam().tipo);
  // Only a fragment is checked, so the rest of the wording can change.
  EXPECT_NE(errore.messaggio.find(GetParam().frammento), std::string::npos) << errore.messaggio;
  // The message must fit on a single line.
  EXPECT_EQ(errore.messaggio.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ImportaDaGis, Rifiutata, testing::ValuesIn(kRifiuti),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- Picking the layers -----------------------------------------------------------

// A drawing's CAD layers are its layers: listed with what they hold, and
// the one named is the one imported.
TEST(StratiVettoriali, OfADrawingAreItsCadLayers) {
  CartellaProva cartella;
  const std::string file = cartella / "rete.dxf";
  // The first feature has no Layer field and so lands on "nere", while the others name their own
  // CAD layer.
  ScriviStrato(file, "DXF", "nere", std::nullopt,
               {{Linea({{0, 0}, {50, 0}}), {}},
                {Linea({{0, 10}, {50, 10}}), {{"Layer", std::string("bianche")}}},
                {Linea({{50, 10}, {90, 10}}), {{"Layer", std::string("bianche")}}},
                {Punto(0, 0, kUtm32), {{"Layer", std::string("quote")}}}});
  auto strati = StratiVettoriali(file);
  ASSERT_TRUE(std::holds_alternative<std::vector<StratoVettoriale>>(strati));
  const auto& elenco = std::get<std::vector<StratoVettoriale>>(strati);
  // Layers are listed in order of first appearance, each with whether it holds lines or points.
  ASSERT_EQ(elenco.size(), 3u);
  const std::tuple<const char*, bool, bool> attesi[] = {
      {"nere", true, false}, {"bianche", true, false}, {"quote", false, true}};
  for (std::size_t i = 0; i < elenco.size(); ++i) {
    EXPECT_EQ(elenco[i].nome, std::get<0>(attesi[i]));
    EXPECT_EQ(elenco[i].linee, std::get<1>(attesi[i]));
    EXPECT_EQ(elenco[i].punti, std::get<2>(attesi[i]));
    // A drawing records no system, so none of its layers knows one.
    EXPECT_FALSE(elenco[i].sistemaNoto);
  }

  OpzioniImportazione opzioni;
  opzioni.fileLinee = file;
  opzioni.epsg = kUtm32;
  opzioni.strato = "bianche";
  auto esito = ImportaDaGis(opzioni);
  ASSERT_TRUE(std::holds_alternative<Importazione>(esito))
      << std::get<ErroreImportazione>(esito).messaggio;
  // Feature ids run across the whole drawing, so the reaches of "bianche" are features 1 and 2.
  EXPECT_EQ(NomiTratti(std::get<Importazione>(esito).rete), (std::vector<std::string>{"T1", "T2"}));
}

TEST(StratiVettoriali, OfAGeoPackageWithTheirFieldsAndSystems) {
  CartellaProva cartella;
  const std::string file = cartella / "rete.gpkg";
  ScriviStrato(file, "GPKG", "nere", kUtm32, ReteDisegnata());
  ScriviStrato(file, "GPKG", "rilievo", std::nullopt, Rilievo(), true);
  auto strati = StratiVettoriali(file);
  ASSERT_TRUE(std::holds_alternative<std::vector<StratoVettoriale>>(strati));
  const auto& elenco = std::get<std::vector<StratoVettoriale>>(strati);
  ASSERT_EQ(elenco.size(), 2u);
  EXPECT_EQ(elenco[0].nome, "nere");
  EXPECT_TRUE(elenco[0].linee && !elenco[0].punti && elenco[0].sistemaNoto);
  // The fields are listed in alphabetical order.
  EXPECT_EQ(elenco[0].campi, (std::vector<std::string>{"abitanti", "area", "coeff_afflusso",
                                                       "diametro", "nome", "pendenza"}));
  EXPECT_EQ(elenco[1].nome, "rilievo");
  EXPECT_TRUE(!elenco[1].linee && elenco[1].punti && !elenco[1].sistemaNoto);

  // A missing file gives a message string instead of a list.
  EXPECT_NE(std::get<std::string>(StratiVettoriali(cartella / "manca.gpkg")).find("non esiste"),
            std::string::npos);
}

}  // namespace
