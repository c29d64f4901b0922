#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "banco_report.h"
#include "calc/variabili_pubbliche.h"
#include "lettura_dotx.h"
#include "report/processi.h"

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kAttesaBreve{100};

// True once no child of this process is left, not even an unreaped one.
bool NessunFiglio() {
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// The real programs of the desktop, or real stand-ins that fail: each click
// gives at most one message; when the document was written, the message
// says where it is.
TEST(AvvioVideoscrittura, EachDesktopGivesTheDocumentOrOneMessage) {
  const struct {
    const char* nome;
    Programmi programmi;
    bool documento;
    std::vector<std::string> nelMessaggio;  // empty: no message
  } casi[] = {
      {"LibreOffice", {{"soffice", "/bin/true"}}, true, {}},
      {"the desktop's application",
       {{"xdg-open", "/bin/true"}, {"xdg-mime", "/bin/echo"}},
       true,
       {}},
      {"nothing at all", {}, false, {"LibreOffice (soffice) non è installato", "xdg-open"}},
      {"no application registered",
       {{"xdg-open", "/bin/false"}},
       false,
       {"LibreOffice (soffice) non è installato", "nessuna applicazione è registrata"}},
      {"LibreOffice's program missing",
       {{"soffice", "/non/esiste/soffice"}},
       false,
       {"LibreOffice (soffice) non è installato"}},
      {"LibreOffice failing at once",
       {{"soffice", "/bin/false"}},
       true,
       {"non si è avviato", "soffice è terminato con il codice 1",
        "Il documento è stato scritto in"}},
      {"the application failing at once",
       {{"xdg-open", "/bin/false"}, {"xdg-mime", "/bin/echo"}},
       true,
       {"xdg-open è terminato con il codice 1", "Il documento è stato scritto in"}},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    CalcolaStato(200, 100);
    BancoReport banco(caso.programmi);
    const std::vector<std::string> messaggi = banco.Esegui();
    const std::vector<fs::path> documenti = banco.Documenti();
    ASSERT_EQ(documenti.size(), caso.documento ? 1u : 0u);
    ASSERT_EQ(messaggi.size(), caso.nelMessaggio.empty() ? 0u : 1u);
    for (const std::string& parte : caso.nelMessaggio) {
      EXPECT_NE(messaggi[0].find(parte), std::string::npos) << messaggi[0];
    }
    if (caso.documento && !messaggi.empty()) {
      EXPECT_NE(messaggi[0].find(documenti[0].string()), std::string::npos) << messaggi[0];
      EXPECT_EQ(LeggiDotx(documenti[0]).Tabelle().size(), 3u);
    }
    EXPECT_TRUE(NessunFiglio());
  }
}

TEST(AvvioVideoscrittura, TwoClicksGiveTwoWholeDocuments) {
  CalcolaStato(200, 100);
  BancoReport banco;
  EXPECT_TRUE(banco.Esegui().empty());
  EXPECT_TRUE(banco.Esegui().empty());
  const std::vector<fs::path> documenti = banco.Documenti();
  ASSERT_EQ(documenti.size(), 2u);
  EXPECT_NE(documenti[0], documenti[1]);
  for (const fs::path& documento : documenti) {
    const auto tabelle = LeggiDotx(documento).Tabelle();
    ASSERT_EQ(tabelle.size(), 3u);
    EXPECT_EQ(tabelle[0].righe.size(), static_cast<std::size_t>(Stato().NumeroPassi) + 2);
  }
}

// How a launcher ends decides the outcome: the exit code, a signal, or no
// program at all.
TEST(AvvioVideoscrittura, LauncherOutcomes) {
  const struct {
    std::string programma;
    std::vector<std::string> argomenti;
    int codice;
  } casi[] = {
      {"/bin/true", {}, 0},
      {"/bin/false", {}, 1},
      {"/bin/sh", {"-c", "exit 3"}, 3},
      {"/bin/sh", {"-c", "kill -9 $$"}, EsitoAvvio::kSegnale + 9},
      {"/non/esiste", {}, EsitoAvvio::kNonEseguibile},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.programma);
    EXPECT_EQ(AvviaStaccato(caso.programma, caso.argomenti, std::chrono::seconds(10)).codice,
              caso.codice);
    EXPECT_TRUE(NessunFiglio());
  }
}

// A word processor that keeps running is left running on its own: the call
// returns while it still waits, and it later finishes as nobody's child.
TEST(AvvioVideoscrittura, ARunningWordProcessorIsLeftDetached) {
  CartellaProva cartella;
  const fs::path via = cartella.percorso() / "via";
  const fs::path fatto = cartella.percorso() / "fatto";
  const std::string script =
      "while [ ! -e '" + via.string() + "' ]; do sleep 0.01; done; touch '" + fatto.string() + "'";
  EXPECT_TRUE(AvviaStaccato("/bin/sh", {"-c", script}, kAttesaBreve).Riuscito());
  EXPECT_TRUE(NessunFiglio());
  EXPECT_FALSE(fs::exists(fatto));
  { std::ofstream(via.string()).put('\n'); }
  for (int i = 0; i < 1000 && !fs::exists(fatto); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(fs::exists(fatto));
}

TEST(AvvioVideoscrittura, AQueryThatHangsIsStoppedAndGivesNothing) {
  EXPECT_EQ(LeggiUscita("/bin/echo", {"writer.desktop"}, std::chrono::seconds(10)),
            "writer.desktop\n");
  EXPECT_EQ(LeggiUscita("/bin/sleep", {"60"}, kAttesaBreve), std::nullopt);
  EXPECT_EQ(LeggiUscita("/bin/false", {}, std::chrono::seconds(10)), std::nullopt);
  EXPECT_TRUE(NessunFiglio());
}

TEST(AvvioVideoscrittura, ProgramsAreFoundOnlyInTheSearchPath) {
  CartellaProva cartella;
  fs::create_symlink("/bin/true", cartella.percorso() / "soffice");
  fs::create_directory(cartella.percorso() / "xdg-open");
  const std::string percorso = "/non/esiste::" + cartella.percorso().string();
  EXPECT_EQ(TrovaProgramma("soffice", percorso), (cartella.percorso() / "soffice").string());
  EXPECT_EQ(TrovaProgramma("xdg-open", percorso), "");  // a folder is no program
  EXPECT_EQ(TrovaProgramma("true", percorso), "");
  EXPECT_EQ(TrovaProgramma("soffice", ""), "");
  EXPECT_EQ(TrovaProgramma("/bin/true", ""), "/bin/true");
}

}  // namespace
