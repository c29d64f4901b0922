// The word processor of the desktop, found and started for real: the real
// programs, or real stand-ins and small scripts that fail.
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

namespace fs = std::filesystem;

namespace {

// True once no child of this process is left, not even an unreaped one.
bool NessunFiglio() {
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// An executable file with that content, in a folder of the whole run.
std::string Eseguibile(const std::string& nome, const std::string& contenuto) {
  static const CartellaProva cartella;
  const fs::path percorso = cartella.percorso() / nome;
  std::ofstream(percorso) << contenuto;
  fs::permissions(percorso, fs::perms::owner_all);
  return percorso.string();
}

std::string Script(const std::string& nome, const std::string& corpo) {
  return Eseguibile(nome, "#!/bin/sh\n" + corpo + "\n");
}

// Each click gives at most one message; when the document was written, the
// message says where it is.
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
      {"nothing at all", {}, false, {"LibreOffice (soffice) non è installato", "manca xdg-open"}},
      {"no application registered",
       {{"xdg-open", "/bin/true"}, {"xdg-mime", "/bin/true"}},
       false,
       {"LibreOffice (soffice) non è installato", "nessuna applicazione è registrata"}},
      {"no way to ask for the application",
       {{"xdg-open", "/bin/true"}},
       false,
       {"nessuna applicazione è registrata"}},
      {"LibreOffice's program missing",
       {{"soffice", "/non/esiste/soffice"}},
       false,
       {"LibreOffice (soffice) non è installato"}},
      {"a folder named soffice", {{"soffice", "/tmp"}}, false, {"manca xdg-open"}},
      {"LibreOffice failing at once",
       {{"soffice", Script("fallisce", "echo 'errore' >&2; exit 1")}},
       true,
       {"Il programma di videoscrittura non si è avviato: ", "soffice è terminato con il codice 1",
        "Il documento è stato scritto in"}},
      {"LibreOffice failing with another code",
       {{"soffice", Script("esce3", "exit 3")}},
       true,
       {"soffice è terminato con il codice 3"}},
      {"LibreOffice killed at once",
       {{"soffice", Script("ucciso", "kill -9 $$")}},
       true,
       {"soffice è stato interrotto da un segnale"}},
      {"LibreOffice that cannot be run",
       {{"soffice", Eseguibile("senza_interprete", "#!/non/esiste\n")}},
       true,
       {"soffice non si è potuto avviare"}},
      {"the application failing at once",
       {{"xdg-open", "/bin/false"}, {"xdg-mime", "/bin/echo"}},
       true,
       {"xdg-open è terminato con il codice 1", "Il documento è stato scritto in"}},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    CalcolaStato(200, 100);
    BancoReport banco(caso.programmi);
    const std::string messaggio = banco.Esegui();
    const std::vector<fs::path> documenti = banco.Documenti();
    ASSERT_EQ(documenti.size(), caso.documento ? 1u : 0u);
    EXPECT_EQ(messaggio.empty(), caso.nelMessaggio.empty()) << messaggio;
    for (const std::string& parte : caso.nelMessaggio) {
      EXPECT_NE(messaggio.find(parte), std::string::npos) << messaggio;
    }
    if (caso.documento && !messaggio.empty()) {
      EXPECT_NE(messaggio.find(documenti[0].string()), std::string::npos) << messaggio;
      EXPECT_EQ(LeggiDotx(documenti[0]).Tabelle().size(), 3u);
    }
    EXPECT_TRUE(NessunFiglio());
  }
}

TEST(AvvioVideoscrittura, TwoClicksGiveTwoWholeDocuments) {
  CalcolaStato(200, 100);
  BancoReport banco;
  EXPECT_EQ(banco.Esegui(), "");
  EXPECT_EQ(banco.Esegui(), "");
  const std::vector<fs::path> documenti = banco.Documenti();
  ASSERT_EQ(documenti.size(), 2u);
  EXPECT_NE(documenti[0], documenti[1]);
  for (const fs::path& documento : documenti) {
    const auto tabelle = LeggiDotx(documento).Tabelle();
    ASSERT_EQ(tabelle.size(), 3u);
    EXPECT_EQ(tabelle[0].righe.size(), static_cast<std::size_t>(Stato().NumeroPassi) + 2);
  }
}

// A word processor that keeps running is no failure, and it outlives the
// program that started it: here a child process of the test clicks and
// ends as a program ends; the word processor later finishes its work.
TEST(AvvioVideoscrittura, ARunningWordProcessorOutlivesTheProgram) {
  CartellaProva cartella;
  const fs::path via = cartella.percorso() / "via";
  const fs::path fatto = cartella.percorso() / "fatto";
  const std::string attende =
      Script("attende", "while [ ! -e '" + via.string() + "' ]; do sleep 0.01; done; touch '" +
                            fatto.string() + "'");
  CalcolaStato(200, 100);
  BancoReport banco({{"soffice", attende}});
  EXPECT_EQ(NelFiglio([&] { return banco.Esegui(); }), "");
  EXPECT_FALSE(fs::exists(fatto));
  std::ofstream(via.string()).put('\n');
  for (int i = 0; i < 1000 && !fs::exists(fatto); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(fs::exists(fatto));
  EXPECT_TRUE(NessunFiglio());
}

}  // namespace
