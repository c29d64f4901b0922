#include "report/documento_word.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "banco_report.h"
#include "lettura_dotx.h"

namespace fs = std::filesystem;

namespace {

// An environment variable set for the test, restored after it.
class VariabileProva {
 public:
  VariabileProva(const char* nome, const std::string& valore) : nome_(nome) {
    const char* prima = getenv(nome);
    if (prima != nullptr) {
      prima_ = prima;
    }
    setenv(nome, valore.c_str(), 1);
  }
  ~VariabileProva() {
    if (prima_.has_value()) {
      setenv(nome_, prima_->c_str(), 1);
    } else {
      unsetenv(nome_);
    }
  }
  VariabileProva(const VariabileProva&) = delete;
  VariabileProva& operator=(const VariabileProva&) = delete;

 private:
  const char* nome_;
  std::optional<std::string> prima_;
};

std::vector<fs::path> Documenti(const fs::path& cartella) {
  std::vector<fs::path> documenti;
  for (const auto& voce : fs::recursive_directory_iterator(cartella)) {
    if (voce.path().extension() == ".dotx") {
      documenti.push_back(voce.path());
    }
  }
  return documenti;
}

// The calls the window makes, with the word processor and the temporary
// folder of the environment: at start-up, two clicks, and at exit.
TEST(DocumentoWordDesktop, TwoClicksGiveTwoDocumentsThatCleaningRemovesOnceRead) {
  CartellaProva programmi;
  CartellaProva temporanea;
  fs::create_symlink("/bin/true", programmi.percorso() / "soffice");
  const VariabileProva percorso("PATH", programmi.percorso().string());
  const VariabileProva cartella("TMPDIR", temporanea.percorso().string());
  CalcolaStato(200, 100);

  PulisciDocumentiWord();
  EXPECT_EQ(DocumentoWord(kItaliano), "");
  EXPECT_EQ(DocumentoWord(kItaliano), "");
  const std::vector<fs::path> documenti = Documenti(temporanea.percorso());
  ASSERT_EQ(documenti.size(), 2u);
  for (const fs::path& documento : documenti) {
    EXPECT_EQ(LeggiDotx(documento).Tabelle().size(), 3u);
  }

  PulisciDocumentiWord();
  EXPECT_EQ(Documenti(temporanea.percorso()).size(), 2u) << "removed before being read";
  for (const fs::path& documento : documenti) {
    fs::last_write_time(documento, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  }
  PulisciDocumentiWord();
  EXPECT_TRUE(fs::is_empty(temporanea.percorso()));
}

}  // namespace
