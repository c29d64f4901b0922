// The command-line tool, run as a process on files written by the project
// file's own code.

#include <gtest/gtest.h>

#include <sstream>

#include "file_di_prova.h"
#include "network/csv_rete.h"
#include "network/dtm.h"
#include "network/geopackage.h"
#include "network/progetto_rete.h"
#include "rete_di_prova.h"

namespace {

// ambiente is placed before the command, so a test can run the same tool under another locale; by
// default it runs under the C locale.
EsitoProcesso ZezuRete(const std::string& argomenti, const std::string& ambiente = "LC_ALL=C") {
  return Esegui(ambiente + " " + PerShell(ZEZU_RETE) + " " + argomenti);
}

std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream flusso(testo);
  for (std::string riga; std::getline(flusso, riga);) {
    righe.push_back(riga);
  }
  return righe;
}

struct RigaDiComando {
  const char* nome;
  const char* argomenti;  // {} is the test's folder
  int codice;
  const char* uscita;  // a piece of stdout, or empty for none at all
  const char* errori;  // a piece of stderr, or empty for none at all
};

// Same codes as for --importa: 2 for a command line the tool refuses, 1 for a file that fails.
// --dtm and --salva must come together, and --sostituisci needs --dtm. In the last row the raster
// is a text file too, yet the message is about the missing project, so the project is checked
// first.
const RigaDiComando kRigheDiComando[] = {
    {"Aiuto", "--help", 0, "Codici di uscita", ""},
    {"AiutoBreve", "-h", 0, "Uso: zezu-rete PROGETTO.gpkg", ""},
    {"NessunArgomento", "", 2, "", "Uso: zezu-rete PROGETTO.gpkg"},
    {"DueFile", "{}/a.gpkg {}/b.gpkg", 2, "", "Uso: zezu-rete PROGETTO.gpkg"},
    {"OpzioneSconosciuta", "--salva", 2, "", "zezu-rete --help"},
    {"FileInesistente", "{}/manca.gpkg", 1, "", "non esiste"},
    {"NonGeoPackage", "{}/testo.gpkg", 1, "", "non è un GeoPackage"},
    {"DtmSenzaSalva", "{}/a.gpkg --dtm {}/dtm.tif", 2, "", "--dtm e --salva vanno date insieme"},
    {"SalvaSenzaDtm", "{}/a.gpkg --salva {}/b.gpkg", 2, "", "--dtm e --salva vanno date insieme"},
    {"SostituisciSenzaDtm", "{}/a.gpkg --sostituisci", 2, "", "--sostituisci vale solo con --dtm"},
    {"DtmDiUnProgettoInesistente", "{}/manca.gpkg --dtm {}/testo.gpkg --salva {}/nuovo.gpkg", 1, "",
     "non esiste"},
};

class RigaComando : public testing::TestWithParam<RigaDiComando> {};

TEST_P(RigaComando, ExitCodeAndMessage) {
  CartellaProva cartella;
  // A text file with a .gpkg name, for the NonGeoPackage row and as a raster that cannot be read.
  ScriviFile(cartella / "testo.gpkg", "tratto,monte,valle\n");
  std::string argomenti = GetParam().argomenti;
  for (auto dove = argomenti.find("{}"); dove != std::string::npos; dove = argomenti.find("{}")) {
    argomenti.replace(dove, 2, cartella.Percorso().string());
  }
  const EsitoProcesso esito = ZezuRete(argomenti);
  EXPECT_EQ(esito.codice, GetParam().codice) << esito.errori;
  // An empty expected piece means the stream must be entirely empty. The rows therefore also check
  // that help goes only to stdout and errors only to stderr.
  for (auto [atteso, avuto] :
       {std::pair{GetParam().uscita, esito.uscita}, std::pair{GetParam().errori, esito.errori}}) {
    if (*atteso == '\0') {
      EXPECT_EQ(avuto, "");
    } else {
      EXPECT_NE(avuto.find(atteso), std::string::npos) << avuto;
    }
  }
  // A failing file is reported in exactly one line.
  if (GetParam().codice == 1) {
    EXPECT_EQ(Righe(esito.errori).size(), 1u) << "one message: " << esito.errori;
  }
}

INSTANTIATE_TEST_SUITE_P(ZezuRete, RigaComando, testing::ValuesIn(kRigheDiComando),
                         [](const auto& info) { return std::string(info.param.nome); });

// A foul network the designer has limited to 1 m of excavation, which the
// minimum cover alone exceeds; a handful of inhabitants leave the flow below
// the self-cleansing velocity. The outcome has two flags, hence a comma.
Rete ReteConDueSegnalazioni() {
  // A is 101 m and B is 100 m, 40 m apart on the y axis, so the reach's length comes out as 40
  // with nothing typed.
  Rete rete;
  rete.pozzetti = {{"A", 0.0, 0.0, 101.0, std::nullopt}, {"B", 0.0, 40.0, 100.0, std::nullopt}};
  Tratto tratto;
  tratto.nome = "A-B";
  tratto.pozzettoMonte = "A";
  tratto.pozzettoValle = "B";
  tratto.abitanti = 10;
  rete.tratti = {tratto};
  rete.parametri = {{"tipo_rete", "nere"}, {"scavo_max_m", "1"}};
  return rete;
}

// Errors in the network do not stop the tool. Each design error goes to stderr as one line, in the
// order ProgettaRete reports them, and the exit code stays 0.
TEST(ZezuRete, PrintsTheDesignAsCsvAndTheNetworksErrorsOnePerLine) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  // An empty string from SalvaGeoPackage means the file was written.
  ASSERT_EQ(SalvaGeoPackage(ReteDiProva(), {}, percorso), "");
  const EsitoProcesso esito = ZezuRete(PerShell(percorso));
  EXPECT_EQ(esito.codice, 0) << "read, even with errors in the network";

  // The comparison uses the project as read back from disk, the same input the tool had, rather
  // than ReteDiProva() itself.
  const Rete rete = std::get<Rete>(ApriGeoPackage(percorso));
  const RisultatiRete risultati = ProgettaRete(rete);
  EXPECT_EQ(esito.uscita, CsvRisultati(rete, risultati));
  std::vector<std::string> messaggi;
  for (const ErroreRete& errore : risultati.errori) {
    messaggi.push_back(errore.messaggio);
  }
  ASSERT_FALSE(messaggi.empty()) << "the small network has errors: T3 has no manholes";
  EXPECT_EQ(Righe(esito.errori), messaggi);
}

// An Italian locale would write numbers with a comma. The output must be byte for byte the
// C-locale output, so every number keeps the point.
TEST(ZezuRete, HeaderFlagsQuotedAndNumbersWithThePointUnderAnItalianLocale) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  ASSERT_EQ(SalvaGeoPackage(ReteConDueSegnalazioni(), {}, percorso), "");
  const EsitoProcesso inC = ZezuRete(PerShell(percorso));
  const EsitoProcesso italiano = ZezuRete(PerShell(percorso), AmbienteItaliano());
  EXPECT_EQ(italiano.codice, 0) << italiano.errori;
  EXPECT_EQ(italiano.errori, "");
  EXPECT_EQ(italiano.uscita, inC.uscita);
  const auto righe = Righe(italiano.uscita);
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_EQ(righe[0], kIntestazioneCsv);
  // Name, upstream and downstream manhole, length 40, then area 0 and coefficient 0 (left unset),
  // and 10 inhabitants.
  EXPECT_TRUE(righe[1].starts_with("A-B,A,B,40,0,0,10,")) << righe[1];
  // The outcome contains a comma, so it is quoted. The flags appear in the order velocità minima,
  // then scavo.
  EXPECT_TRUE(righe[1].ends_with(",\"velocità minima, scavo\"")) << righe[1];
}

// --- The ground from a terrain model, into a new project --------------------------

// A 200 × 100 m ASCII grid of 1 m cells, 100 m + 1 % of the northing at
// the cells' centres, with the project's A and B on it, C beyond it.
std::string GrigliaAscii(const CartellaProva& cartella) {
  // The header of an ASCII grid: 200 columns by 100 rows of 1 m cells, lower-left corner at the
  // origin, so it covers x 0–200 and y 0–100.
  std::string testo = "ncols 200\nnrows 100\nxllcorner 0\nyllcorner 0\ncellsize 1\n";
  for (int riga = 0; riga < 100; ++riga) {
    for (int colonna = 0; colonna < 200; ++colonna) {
      // Rows run from north to south. Row 0 is centred at northing 99.5 and holds 100 + 0.01·99.5
      // = 100.995; row 99, at 0.5, holds 100.005. At a cell centre of northing y the value is
      // therefore 100 + 0.01·y.
      testo += std::to_string(100 + 0.01 * (99.5 - riga)) + (colonna < 199 ? " " : "\n");
    }
  }
  ScriviFile(cartella / "dtm.asc", testo);
  return cartella / "dtm.asc";
}

Rete ReteSulDtm() {
  Rete rete;
  // A at (10.5, 80.5) sits on a cell centre, giving 100.805, and has no ground level. B at (50.5,
  // 20.5) would get 100.205 but already has 99.0. C at x 500 lies outside the grid.
  rete.pozzetti = {{"A", 10.5, 80.5, std::nullopt, std::nullopt},
                   {"B", 50.5, 20.5, 99.0, std::nullopt},
                   {"C", 500.0, 20.0, 98.0, std::nullopt}};
  Tratto ab;
  ab.nome = "AB";
  ab.pozzettoMonte = "A";
  ab.pozzettoValle = "B";
  Tratto bc = ab;
  bc.nome = "BC";
  bc.pozzettoMonte = "B";
  bc.pozzettoValle = "C";
  rete.tratti = {ab, bc};
  rete.parametri = {{"tipo_rete", "nere"}};
  return rete;
}

// The parameter is whether --sostituisci is passed.
class ZezuReteDtm : public testing::TestWithParam<bool> {};  // sostituisci

TEST_P(ZezuReteDtm, WritesTheNewProjectPrintsItsDesignAndListsWhatItCouldNotSample) {
  CartellaProva cartella;
  const std::string progetto = cartella / "progetto.gpkg";
  ASSERT_EQ(SalvaGeoPackage(ReteSulDtm(), {}, progetto), "");
  const std::string prima = LeggiFile(progetto);
  const std::string dtm = GrigliaAscii(cartella);
  const bool sostituisci = GetParam();
  const std::string nuovo = cartella / "nuovo.gpkg";
  const EsitoProcesso esito =
      ZezuRete(PerShell(progetto) + " --dtm " + PerShell(dtm) +
               (sostituisci ? " --sostituisci" : "") + " --salva " + PerShell(nuovo));
  EXPECT_EQ(esito.codice, 0) << esito.errori;
  // The tool writes only to the --salva path; the project it reads must stay byte for byte
  // unchanged.
  EXPECT_TRUE(LeggiFile(progetto) == prima) << "the project read is left as it was";

  // What the library makes of the same project and raster, written.
  Rete attesa = ReteSulDtm();
  // The expected ground along the reaches comes from the library's own sampling, applied to a
  // fresh copy of the network.
  const auto quote = QuoteDaDtm(attesa, dtm, sostituisci);
  ASSERT_TRUE(std::holds_alternative<QuoteDtm>(quote));
  ApplicaQuoteDtm(attesa, std::get<QuoteDtm>(quote));
  const Rete scritta = std::get<Rete>(ApriGeoPackage(nuovo));
  ASSERT_EQ(scritta.pozzetti.size(), 3u);
  // A had no level, so it is filled either way. B's typed 99.0 is replaced only with
  // --sostituisci. C stays at 98 because it lies off the grid.
  EXPECT_NEAR(*scritta.pozzetti[0].quotaTerreno, 100.805, 1e-9);
  EXPECT_NEAR(*scritta.pozzetti[1].quotaTerreno, sostituisci ? 100.205 : 99.0, 1e-9);
  EXPECT_EQ(scritta.pozzetti[2].quotaTerreno, 98.0);
  ASSERT_EQ(scritta.terrenoTratti.size(), attesa.terrenoTratti.size());
  // AB runs 40 m east and 60 m south: √(40² + 60²) ≈ 72.1 m. Samples at 1, 2, … 72 m leave out
  // both ends and give 72 rows. BC leaves the grid, so it gets none.
  EXPECT_EQ(scritta.terrenoTratti.size(), 72u) << "AB's 72.1 m every metre";
  EXPECT_EQ(esito.uscita, CsvRisultati(scritta, ProgettaRete(scritta)));

  std::vector<std::string> messaggi = {
      "Tratto «BC»: un punto lungo il tratto è fuori dal "
      "modello del terreno, il terreno lungo il tratto resta "
      "com'era."};
  // With --sostituisci, C's message about the manhole comes first, ahead of the message about the
  // reach.
  if (sostituisci) {
    messaggi.insert(messaggi.begin(),
                    "Pozzetto «C»: è fuori dal modello del terreno, la quota "
                    "del terreno resta com'era.");
  }
  EXPECT_EQ(Righe(esito.errori), messaggi);
}

// Gives the two instances readable names instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(ZezuRete, ZezuReteDtm, testing::Bool(), [](const auto& info) {
  return info.param ? std::string("Sostituisci") : std::string("SoloVuote");
});

// An input that does not read, or an output that cannot be written: one
// message, exit 1, and no new file.
TEST(ZezuRete, ATerrainModelOrAnOutputThatFailsWritesNothing) {
  CartellaProva cartella;
  const std::string progetto = cartella / "progetto.gpkg";
  ASSERT_EQ(SalvaGeoPackage(ReteSulDtm(), {}, progetto), "");
  ScriviFile(cartella / "testo.asc", "non un raster\n");
  const std::string dtm = GrigliaAscii(cartella);
  // Three ways to fail after the project has been read: a file that is not a raster, a raster that
  // is missing, and an output folder that is missing.
  const struct {
    std::string raster, nuovo, frammento;
  } casi[] = {
      {cartella / "testo.asc", cartella / "nuovo.gpkg", "non è un raster che GDAL legge"},
      {cartella / "manca.tif", cartella / "nuovo.gpkg", "non esiste"},
      {dtm, cartella / "manca/nuovo.gpkg", "Non si può scrivere nella cartella"},
  };
  const auto contenuto = cartella.Contenuto();
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.frammento);
    const EsitoProcesso esito = ZezuRete(PerShell(progetto) + " --dtm " + PerShell(caso.raster) +
                                         " --salva " + PerShell(caso.nuovo));
    EXPECT_EQ(esito.codice, 1);
    EXPECT_EQ(esito.uscita, "");
    ASSERT_EQ(Righe(esito.errori).size(), 1u) << esito.errori;
    EXPECT_NE(esito.errori.find(caso.frammento), std::string::npos) << esito.errori;
    // The listing is unchanged after each case, so a failed run leaves no partial nuovo.gpkg
    // behind.
    EXPECT_EQ(cartella.Contenuto(), contenuto);
  }
}

}  // namespace
