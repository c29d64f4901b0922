// The command-line tool, run as a process on files written by the project
// file's own code.

#include <gtest/gtest.h>

#include <sstream>

#include "file_di_prova.h"
#include "network/csv_rete.h"
#include "network/geopackage.h"
#include "network/progetto_rete.h"
#include "rete_di_prova.h"

namespace {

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

const RigaDiComando kRigheDiComando[] = {
    {"Aiuto", "--help", 0, "Codici di uscita", ""},
    {"AiutoBreve", "-h", 0, "Uso: zezu-rete PROGETTO.gpkg", ""},
    {"NessunArgomento", "", 2, "", "Uso: zezu-rete PROGETTO.gpkg"},
    {"DueFile", "{}/a.gpkg {}/b.gpkg", 2, "", "Uso: zezu-rete PROGETTO.gpkg"},
    {"OpzioneSconosciuta", "--salva", 2, "", "zezu-rete --help"},
    {"FileInesistente", "{}/manca.gpkg", 1, "", "non esiste"},
    {"NonGeoPackage", "{}/testo.gpkg", 1, "", "non è un GeoPackage"},
};

class RigaComando : public testing::TestWithParam<RigaDiComando> {};

TEST_P(RigaComando, ExitCodeAndMessage) {
  CartellaProva cartella;
  ScriviFile(cartella / "testo.gpkg", "tratto,monte,valle\n");
  std::string argomenti = GetParam().argomenti;
  for (auto dove = argomenti.find("{}"); dove != std::string::npos; dove = argomenti.find("{}")) {
    argomenti.replace(dove, 2, cartella.Percorso().string());
  }
  const EsitoProcesso esito = ZezuRete(argomenti);
  EXPECT_EQ(esito.codice, GetParam().codice) << esito.errori;
  for (auto [atteso, avuto] :
       {std::pair{GetParam().uscita, esito.uscita}, std::pair{GetParam().errori, esito.errori}}) {
    if (*atteso == '\0') {
      EXPECT_EQ(avuto, "");
    } else {
      EXPECT_NE(avuto.find(atteso), std::string::npos) << avuto;
    }
  }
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

TEST(ZezuRete, PrintsTheDesignAsCsvAndTheNetworksErrorsOnePerLine) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  ASSERT_EQ(SalvaGeoPackage(ReteDiProva(), {}, percorso), "");
  const EsitoProcesso esito = ZezuRete(PerShell(percorso));
  EXPECT_EQ(esito.codice, 0) << "read, even with errors in the network";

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
  EXPECT_TRUE(righe[1].starts_with("A-B,A,B,40,0,0,10,")) << righe[1];
  EXPECT_TRUE(righe[1].ends_with(",\"velocità minima, scavo\"")) << righe[1];
}

}  // namespace
