// Faults the report meets for real: a folder it may not write in, a full
// disk, a calculation state that no computation leaves. Each gives one
// message, for the user, and never half a document.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "banco_report.h"
#include "calc/variabili_pubbliche.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNessuno = 65534;  // "nobody": a user the permissions hold for

constexpr fs::perms kSolaLettura = fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;

// Every folder below cartella open to all again, so that the test can remove it.
void Riapri(const fs::path& cartella) {
  fs::permissions(cartella, fs::perms::all);
  for (const auto& voce : fs::recursive_directory_iterator(cartella)) {
    if (voce.is_directory()) {
      fs::permissions(voce.path(), fs::perms::all);
    }
  }
}

std::vector<fs::path> FileSotto(const fs::path& cartella) {
  std::vector<fs::path> file;
  for (const auto& voce : fs::recursive_directory_iterator(cartella)) {
    if (voce.is_regular_file()) {
      file.push_back(voce.path());
    }
  }
  return file;
}

// Clicks in a child process that has given up root, so that the permissions
// hold; the one message it showed.
std::string ClickSenzaPrivilegi(BancoReport& banco) {
  fs::permissions(banco.CartellaProgrammi(), fs::perms::all);
  return NelFiglio([&] {
    if (geteuid() == 0 && (setgid(kNessuno) != 0 || setuid(kNessuno) != 0)) {
      return std::string("setuid");
    }
    return banco.Esegui();
  });
}

TEST(GuastiReport, AFolderThatCannotBeWrittenGivesOneMessage) {
  CalcolaStato(200, 100);
  const struct {
    const char* nome;
    std::function<void(BancoReport&)> prepara;  // makes folders read-only
    std::size_t documenti;
    std::vector<const char*> nelMessaggio;
  } casi[] = {
      {"the temporary folder, from the start",
       [](BancoReport& banco) { fs::permissions(banco.CartellaTemporanea(), kSolaLettura); },
       0,
       {"Impossibile creare una cartella temporanea in ", "Permission denied"}},
      {"the run's folder, after a first document",
       [](BancoReport& banco) {
         ASSERT_TRUE(banco.Esegui().empty());
         fs::permissions(banco.Documenti().at(0).parent_path(), kSolaLettura);
         fs::permissions(banco.CartellaTemporanea(), kSolaLettura);
       },
       1,
       {"Impossibile scrivere il documento ", "Documento2.dotx", "Permission denied"}},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    BancoReport banco;
    caso.prepara(banco);
    const std::string messaggio = ClickSenzaPrivilegi(banco);
    for (const char* parte : caso.nelMessaggio) {
      EXPECT_NE(messaggio.find(parte), std::string::npos) << messaggio;
    }
    EXPECT_EQ(FileSotto(banco.CartellaTemporanea()).size(), caso.documenti)
        << "half a document left";
    Riapri(banco.CartellaTemporanea());
  }
}

// A full disk, for real: a file size limit makes the write fail half-way.
TEST(GuastiReport, AFullDiskGivesOneMessageAndNoHalfDocument) {
  CalcolaStato(100, 1);
  BancoReport banco;
  const std::string messaggio = NelFiglio([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{1000, 1000};
    if (setrlimit(RLIMIT_FSIZE, &limite) != 0) {
      return std::string("setrlimit");
    }
    return banco.Esegui();
  });
  EXPECT_EQ(messaggio.rfind("Impossibile scrivere il documento ", 0), 0u) << messaggio;
  EXPECT_NE(messaggio.find("Documento1.dotx: Write error: File too large."), std::string::npos)
      << messaggio;
  EXPECT_EQ(FileSotto(banco.CartellaTemporanea()), std::vector<fs::path>{});
}

// States no computation leaves: the report says it cannot be made, and
// writes nothing.
TEST(GuastiReport, AStateNoComputationLeavesGivesOneMessageAndNoDocument) {
  const struct {
    const char* nome;
    std::function<void(VariabiliPubbliche&)> prepara;
    const char* nelMessaggio;
  } casi[] = {
      {"a discharge that overflows its scaling",
       [](VariabiliPubbliche& v) { v.Portata(v.NumeroPassi + 2) = 1e308; }, "portata in l/s"},
      {"the discharge row just past the arrays",
       [](VariabiliPubbliche& v) { v.NumeroPassi = 1004; }, "1005"},
      {"a diameter beyond the double range",
       [](VariabiliPubbliche& v) {
         v.UltimaTabella.Diametro = std::numeric_limits<double>::infinity();
       },
       "non finito"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    CalcolaStato(200, 100);
    caso.prepara(Stato());
    BancoReport banco;
    const std::string messaggio = banco.Esegui();
    EXPECT_EQ(messaggio.rfind("Impossibile comporre la relazione: ", 0), 0u) << messaggio;
    EXPECT_NE(messaggio.find(caso.nelMessaggio), std::string::npos) << messaggio;
    EXPECT_TRUE(banco.Documenti().empty());
  }
}

}  // namespace
