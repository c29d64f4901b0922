#include "report/cartella_documenti.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "banco_report.h"

namespace fs = std::filesystem;

namespace {

fs::path Scrivi(const fs::path& percorso, fs::file_time_type::duration eta) {
  std::ofstream(percorso.string()) << "x";
  fs::last_write_time(percorso, fs::file_time_type::clock::now() - eta);
  return percorso;
}

// A file in the folder, made as the report makes it.
fs::path Scrivi(CartellaDocumenti& cartella, const std::string& nome,
                fs::file_time_type::duration eta) {
  EXPECT_EQ(cartella.Prepara(), "");
  return Scrivi(cartella.Percorso(nome), eta);
}

constexpr auto kVecchio = std::chrono::minutes(2);
constexpr auto kRecente = std::chrono::seconds(5);

// Only what the word processor has had time to read goes, and only from
// the report's own folders.
TEST(CartellaDocumenti, CleaningRemovesOnlyDocumentsAlreadyRead) {
  CartellaProva base;
  CartellaDocumenti questa(base.percorso());
  CartellaDocumenti precedente(base.percorso());
  const fs::path letto = Scrivi(questa, "Documento1.dotx", kVecchio);
  const fs::path appenaScritto = Scrivi(questa, "Documento2.dotx", kRecente);
  const fs::path soloLetti = Scrivi(precedente, "Documento1.dotx", kVecchio);
  fs::create_directory(base.percorso() / "altro");
  const fs::path estraneo = Scrivi(base.percorso() / "altro" / "Documento1.dotx", kVecchio);

  PulisciDocumenti(base.percorso());

  EXPECT_FALSE(fs::exists(letto));
  EXPECT_TRUE(fs::exists(appenaScritto));
  EXPECT_FALSE(fs::exists(soloLetti.parent_path())) << "an emptied folder stays";
  EXPECT_TRUE(fs::exists(estraneo));
}

TEST(CartellaDocumenti, AFolderRemovedMeanwhileIsMadeAgain) {
  CartellaProva base;
  CartellaDocumenti cartella(base.percorso());
  ASSERT_EQ(cartella.Prepara(), "");
  fs::remove(cartella.Percorso("Documento1.dotx").parent_path());
  ASSERT_EQ(cartella.Prepara(), "");
  EXPECT_TRUE(fs::is_directory(cartella.Percorso("Documento2.dotx").parent_path()));
}

// Nothing to clean is no error; no folder to make the documents in is one
// for the user.
TEST(CartellaDocumenti, AMissingBase) {
  EXPECT_NO_THROW(PulisciDocumenti("/non/esiste"));
  CartellaDocumenti cartella("/non/esiste");
  EXPECT_EQ(
      cartella.Prepara(),
      "Impossibile creare una cartella temporanea in /non/esiste: No such file or directory.");
}

}  // namespace
