// The report's document, byte for byte, against samples kept in golden/: a
// change to how the report is built must not change what the user gets.
// With ZEZU_RISCRIVI_CAMPIONI=1 the samples are written anew instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "banco_report.h"
#include "lettura_dotx.h"

namespace fs = std::filesystem;

namespace {

struct Campione {
  const char* nome;
  double diametro, incremento, pendenza, coeffBazin;
  Separatori separatori;
};

const char* const kParti[] = {"word/document.xml", "word/styles.xml", "word/footer1.xml"};

std::string LeggiFile(const fs::path& percorso) {
  std::ifstream file(percorso, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ScriviFile(const fs::path& percorso, const std::string& contenuto) {
  fs::create_directories(percorso.parent_path());
  std::ofstream(percorso, std::ios::binary) << contenuto;
}

class CampioniReport : public testing::TestWithParam<Campione> {};

TEST_P(CampioniReport, TheDocumentIsTheSampleByteForByte) {
  const Campione& campione = GetParam();
  CalcolaStato(campione.diametro, campione.incremento, campione.pendenza, campione.coeffBazin);
  BancoReport banco;
  ASSERT_TRUE(banco.Esegui(campione.separatori).empty());
  ASSERT_EQ(banco.Documenti().size(), 1u);
  const char* riscrivi = std::getenv("ZEZU_RISCRIVI_CAMPIONI");
  for (const char* parte : kParti) {
    SCOPED_TRACE(parte);
    const std::string scritta = LeggiParte(banco.Documenti()[0], parte);
    const fs::path campioneParte =
        fs::path(ZEZU_CARTELLA_CAMPIONI) / campione.nome / fs::path(parte).filename();
    if (riscrivi != nullptr && std::string(riscrivi) == "1") {
      ScriviFile(campioneParte, scritta);
      continue;
    }
    ASSERT_TRUE(fs::exists(campioneParte)) << campioneParte;
    EXPECT_TRUE(scritta == LeggiFile(campioneParte)) << "differs from " << campioneParte;
  }
}

// The start-up table, a fine and a 100-step table, a typed coefficient with
// a slope of five decimals, and a PVC pipe's internal diameter with a slope
// and a coefficient that the heading's masks alone would round, in the two
// kinds of separators.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, CampioniReport,
    testing::Values(Campione{"avvio_italiano", 200, 100, 0.01, 0.18, kItaliano},
                    Campione{"avvio_inglese", 200, 100, 0.01, 0.18, kInglese},
                    Campione{"1000_passo_50_italiano", 1000, 50, 0.01, 0.18, kItaliano},
                    Campione{"1000_passo_50_inglese", 1000, 50, 0.01, 0.18, kInglese},
                    Campione{"100_passi_italiano", 100, 1, 0.01, 0.18, kItaliano},
                    Campione{"100_passi_inglese", 100, 1, 0.01, 0.18, kInglese},
                    Campione{"coefficiente_digitato_italiano", 500, 50, 0.01234, 0.456, kItaliano},
                    Campione{"coefficiente_digitato_inglese", 500, 50, 0.01234, 0.456, kInglese},
                    Campione{"pvc_593_2_italiano", 593.2, 50, 0.00035, 0.125, kItaliano},
                    Campione{"pvc_593_2_inglese", 593.2, 50, 0.00035, 0.125, kInglese}),
    [](const testing::TestParamInfo<Campione>& info) { return std::string(info.param.nome); });

}  // namespace
