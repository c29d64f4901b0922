// zezu-rete --importa, run as a process on networks drawn with OGR.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "disegno_di_prova.h"
#include "file_di_prova.h"
#include "network/csv_rete.h"
#include "network/geopackage.h"
#include "network/progetto_rete.h"

namespace {

// WGS 84 / UTM zone 32N, a projected system in metres; the drawn network is written in it, and the
// saved project must keep it.
constexpr int kUtm32 = 32632;
constexpr int kMonteMario = 3003;  // Italy's zone 1, in metres

// LC_ALL=C fixes the tool's locale. The path is quoted for the shell, so a build folder with
// spaces still runs.
EsitoProcesso ZezuRete(const std::string& argomenti) {
  return Esegui("LC_ALL=C " + PerShell(ZEZU_RETE) + " " + argomenti);
}

// Splits a stream into lines without their newlines, so that each message can be compared as a
// whole line and messages can be counted.
std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream flusso(testo);
  for (std::string riga; std::getline(flusso, riga);) {
    righe.push_back(riga);
  }
  return righe;
}

// The inputs the command lines below name: the drawn network and its survey,
// a file of two line layers and a survey in Monte Mario, a drawing, lines in
// degrees, a text file.
class Ingressi {
 public:
  // Each Ingressi writes a fresh set of inputs in its own folder. reti.gpkg holds two line layers,
  // so importing it without --strato must fail, and it also holds a survey layer in Monte Mario.
  // The DXF is written with no system. The GeoJSON line is in degrees. testo.txt is not vector
  // data. The rows below each rely on one of these.
  Ingressi() {
    ScriviStrato(cartella_ / "rete.gpkg", "GPKG", "fognatura", kUtm32, ReteDisegnata());
    ScriviStrato(cartella_ / "rilievo.gpkg", "GPKG", "rilievo", 4326, Rilievo());
    ScriviStrato(cartella_ / "reti.gpkg", "GPKG", "nere", kUtm32, ReteDisegnata());
    ScriviStrato(cartella_ / "reti.gpkg", "GPKG", "bianche", kUtm32,
                 {{Linea({{0, 0}, {50, 0}}), {}}}, true);
    ScriviStrato(cartella_ / "reti.gpkg", "GPKG", "rilievo", kMonteMario, Rilievo(kMonteMario),
                 true);
    ScriviStrato(cartella_ / "rete.dxf", "DXF", "fognatura", std::nullopt, ReteDisegnata());
    ScriviStrato(cartella_ / "gradi.geojson", "GeoJSON", "gradi", 4326,
                 {{"LINESTRING (11.1 45.1,11.2 45.2)", {}}});
    ScriviFile(cartella_ / "testo.txt", "tratto,monte,valle\n");
  }
  const CartellaProva& Cartella() const { return cartella_; }

  // The arguments with {} standing for the folder.
  std::string Argomenti(std::string argomenti) const {
    // Every {} is replaced in turn, and each search starts again from the beginning of the string.
    for (auto dove = argomenti.find("{}"); dove != std::string::npos; dove = argomenti.find("{}")) {
      argomenti.replace(dove, 2, cartella_.Percorso().string());
    }
    return argomenti;
  }

 private:
  CartellaProva cartella_;
};

// On success the tool saves the project and prints the CSV design of what it saved. The import's
// own warnings go to stderr ahead of the design's errors.
TEST(ZezuReteImporta, WritesTheProjectThenPrintsItsResultsAfterWhatWasLeftOut) {
  const Ingressi ingressi;
  const std::string progetto = ingressi.Cartella() / "progetto.gpkg";
  // The tolerance is written with a decimal comma even under LC_ALL=C, and the run is still
  // expected to succeed.
  const EsitoProcesso esito = ZezuRete(
      ingressi.Argomenti("--importa {}/rete.gpkg --pozzetti {}/rilievo.gpkg --tolleranza 0,1 "
                         "--campo tratti.nome=NOME --salva ") +
      PerShell(progetto));
  ASSERT_EQ(esito.codice, 0) << esito.errori;

  // The saved project is reopened and designed again here. Stdout must equal the CSV of that
  // design, so what was printed is what was saved.
  const auto aperto = ApriGeoPackage(progetto);
  ASSERT_TRUE(std::holds_alternative<Rete>(aperto)) << std::get<std::string>(aperto);
  const Rete& rete = std::get<Rete>(aperto);
  EXPECT_EQ(rete.pozzetti.size(), 9u);
  ASSERT_EQ(rete.tratti.size(), 6u);
  // --campo tratti.nome=NOME makes reach names come from the layer's NOME field.
  EXPECT_EQ(rete.tratti[0].nome, "C1.1");
  EXPECT_EQ(rete.epsg, kUtm32);
  const RisultatiRete risultati = ProgettaRete(rete);
  EXPECT_EQ(esito.uscita, CsvRisultati(rete, risultati));

  const std::vector<std::string> righe = Righe(esito.errori);
  // Exactly three import warnings come before the design errors. The first is a reach ending
  // halfway along another. The next two each name a survey point.
  ASSERT_EQ(righe.size(), 3 + risultati.errori.size()) << esito.errori;
  EXPECT_NE(righe[0].find("il tratto C5 termina a metà del tratto C3"), std::string::npos);
  EXPECT_NE(righe[1].find("«PZ-B2»"), std::string::npos);
  EXPECT_NE(righe[2].find("«PZ-X»"), std::string::npos);
  for (std::size_t i = 0; i < risultati.errori.size(); ++i) {
    EXPECT_EQ(righe[3 + i], risultati.errori[i].messaggio);
  }

  // ogrinfo reads the file as GDAL sees it: two layers with 9 and 6 features, in EPSG 32632.
  const EsitoProcesso ogrinfo =
      Esegui(std::string(ZEZU_OGRINFO) + " -so -al " + PerShell(progetto));
  EXPECT_EQ(ogrinfo.codice, 0);
  for (const char* atteso : {"Layer name: pozzetti", "Feature Count: 9", "Layer name: tratti",
                             "Feature Count: 6", "ID[\"EPSG\",32632]"}) {
    EXPECT_NE(ogrinfo.uscita.find(atteso), std::string::npos) << atteso;
  }
}

struct RigaImportazione {
  const char* nome;
  const char* argomenti;  // {} is the folder; the project is {}/p.gpkg
  int codice;
  const char* errori;  // a piece of stderr
  // Makes googletest print only the row's name, rather than its bytes, when a parameterised test
  // fails.
  friend void PrintTo(const RigaImportazione& r, std::ostream* flusso) { *flusso << r.nome; }
};

// Exit code 0 means success, and warnings may still be printed. Exit 2 means a wrong command line,
// and the message also points to zezu-rete --help. Exit 1 means an input or output that fails,
// reported in a single message. An empty errori piece is found in any stderr, so the two success
// rows without one do not check stderr.
const RigaImportazione kRighe[] = {
    {"Aiuto", "--help", 0, ""},
    {"StratoScelto", "--importa {}/reti.gpkg --strato bianche --salva {}/p.gpkg", 0, ""},
    {"PozzettiNelloStessoFileInAltroSistema",
     "--importa {}/reti.gpkg --strato nere --pozzetti {}/reti.gpkg --salva {}/p.gpkg", 0,
     "il punto «PZ-B2» è vicino allo stesso pozzetto del punto dell'elemento 3"},
    {"DxfConSistema", "--importa {}/rete.dxf --sistema epsg:32632 --salva {}/p.gpkg", 0,
     "il tratto T4 termina a metà del tratto T2"},
    {"DueStratiSenzaStrato", "--importa {}/reti.gpkg --salva {}/p.gpkg", 2,
     "scegline uno: «nere», «bianche»."},
    {"DxfSenzaSistema", "--importa {}/rete.dxf --salva {}/p.gpkg", 2, "--sistema EPSG:N"},
    {"SistemaSenzaEpsg", "--importa {}/rete.dxf --sistema 32632 --salva {}/p.gpkg", 2,
     "--sistema vuole un codice come EPSG:32632"},
    {"SistemaSconosciuto", "--importa {}/rete.dxf --sistema EPSG:999999 --salva {}/p.gpkg", 2,
     "EPSG:999999 non è conosciuto"},
    {"ChiaveSconosciuta", "--importa {}/rete.gpkg --campo tratti.lunghezza=nome --salva {}/p.gpkg",
     2, "«tratti.lunghezza»"},
    {"CampoSenzaUguale", "--importa {}/rete.gpkg --campo tratti.area --salva {}/p.gpkg", 2,
     "CHIAVE=CAMPO"},
    {"ChiaveDueVolte",
     "--importa {}/rete.gpkg --campo tratti.area=area --campo tratti.area=nome --salva {}/p.gpkg",
     2, "più volte"},
    {"CampoCheNonCe", "--importa {}/rete.gpkg --campo tratti.area=superficie --salva {}/p.gpkg", 2,
     "non ha il campo «superficie»"},
    {"TolleranzaZero", "--importa {}/rete.gpkg --tolleranza 0 --salva {}/p.gpkg", 2,
     "--tolleranza"},
    {"TolleranzaNonNumero", "--importa {}/rete.gpkg --tolleranza dieci --salva {}/p.gpkg", 2,
     "--tolleranza"},
    {"SenzaSalva", "--importa {}/rete.gpkg", 2, "--salva"},
    {"StratoPozzettiSenzaPozzetti",
     "--importa {}/rete.gpkg --strato-pozzetti rilievo --salva {}/p.gpkg", 2, "--pozzetti"},
    {"OpzioneDelProgetto", "--importa {}/rete.gpkg --profilo {}/p.pdf --salva {}/p.gpkg", 2,
     "--profilo"},
    {"LineeInesistenti", "--importa {}/manca.gpkg --salva {}/p.gpkg", 1, "non esiste"},
    {"LineeNonVettoriali", "--importa {}/testo.txt --salva {}/p.gpkg", 1,
     "non si apre come file vettoriale"},
    {"LineeInGradi", "--importa {}/gradi.geojson --salva {}/p.gpkg", 1,
     "serve un sistema proiettato in metri"},
    {"PozzettiInesistenti", "--importa {}/rete.gpkg --pozzetti {}/manca.gpkg --salva {}/p.gpkg", 1,
     "non esiste"},
    {"CartellaInesistente", "--importa {}/rete.gpkg --salva {}/manca/p.gpkg", 1,
     "non è stato salvato"},
    {"SuUnFileNonGeoPackage", "--importa {}/rete.gpkg --salva {}/testo.txt", 1,
     "non viene sovrascritto"},
};

class RigaImporta : public testing::TestWithParam<RigaImportazione> {};

TEST_P(RigaImporta, ExitCodeMessageAndNothingWrittenOnFailure) {
  const Ingressi ingressi;
  // The folder listing and testo.txt are recorded before the run, so a failing run can be shown to
  // create nothing and overwrite nothing.
  const std::vector<std::string> prima = ingressi.Cartella().Contenuto();
  const std::string testo = LeggiFile(ingressi.Cartella() / "testo.txt");
  const EsitoProcesso esito = ZezuRete(ingressi.Argomenti(GetParam().argomenti));
  EXPECT_EQ(esito.codice, GetParam().codice) << esito.errori;
  EXPECT_NE(esito.errori.find(GetParam().errori), std::string::npos) << esito.errori;
  // A successful row writes p.gpkg and may print warnings, so only its code and message piece are
  // checked.
  if (GetParam().codice == 0) {
    return;
  }
  EXPECT_EQ(esito.uscita, "");
  // Covers the unwritable folder and the non-GeoPackage target: neither may leave a partial file
  // behind.
  EXPECT_EQ(ingressi.Cartella().Contenuto(), prima) << "nothing written";
  EXPECT_EQ(LeggiFile(ingressi.Cartella() / "testo.txt"), testo);
  // A failure of a file gives one line. A misuse gives a message plus the hint to run --help.
  if (GetParam().codice == 1) {
    EXPECT_EQ(Righe(esito.errori).size(), 1u) << "one message: " << esito.errori;
  } else {
    EXPECT_NE(esito.errori.find("zezu-rete --help"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(ZezuRete, RigaImporta, testing::ValuesIn(kRighe),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
