#include "report/cartella_documenti.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "banco_report.h"
#include "report/errore_word.h"

namespace fs = std::filesystem;

namespace {

fs::path Scrivi(const fs::path& percorso, fs::file_time_type::duration eta) {
  std::ofstream(percorso.string()) << "x";
  fs::last_write_time(percorso, fs::file_time_type::clock::now() - eta);
  return percorso;
}

constexpr auto kVecchio = std::chrono::minutes(2);
constexpr auto kRecente = std::chrono::seconds(5);

// Only what the word processor has had time to read goes, and only from
// the report's own folders.
TEST(CartellaDocumenti, CleaningRemovesOnlyDocumentsAlreadyRead) {
  CartellaProva base;
  CartellaDocumenti questa(base.percorso());
  CartellaDocumenti precedente(base.percorso());
  const fs::path letto = Scrivi(questa.Percorso("Documento1.dotx"), kVecchio);
  const fs::path appenaScritto = Scrivi(questa.Percorso("Documento2.dotx"), kRecente);
  const fs::path soloLetti = Scrivi(precedente.Percorso("Documento1.dotx"), kVecchio);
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
  const fs::path primo = cartella.Percorso("Documento1.dotx");
  fs::remove(primo.parent_path());
  const fs::path secondo = cartella.Percorso("Documento2.dotx");
  EXPECT_TRUE(fs::is_directory(secondo.parent_path()));
}

TEST(CartellaDocumenti, AMissingBaseIsNoError) {
  EXPECT_NO_THROW(PulisciDocumenti("/non/esiste"));
  CartellaDocumenti cartella("/non/esiste");
  EXPECT_THROW(cartella.Percorso("Documento1.dotx"), ErroreWord);
}

}  // namespace
