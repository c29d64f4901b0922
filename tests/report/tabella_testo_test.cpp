#include "report/tabella_testo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/tabella.h"
#include "calc/variabili_pubbliche.h"

namespace {

// The textbook's pipe: 1000 mm, gamma 0.23, slope 0.001, ten steps.
void TabellaNota() {
  AzzeraStato();
  VariabiliPubbliche& v = Stato();
  v.Diametro = 1000;
  v.IncrementoAltezza = 100;
  v.Pendenza = 0.001;
  v.CoeffBazin = 0.23;
  CalcolaTabella([] {});
}

std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream flusso(testo);
  for (std::string riga; std::getline(flusso, riga);) {
    righe.push_back(riga);
  }
  return righe;
}

std::vector<std::string> Campi(const std::string& riga, char separatore) {
  std::vector<std::string> campi;
  std::istringstream flusso(riga);
  for (std::string campo; std::getline(flusso, campo, separatore);) {
    campi.push_back(campo);
  }
  if (!riga.empty() && riga.back() == separatore) {
    campi.emplace_back();
  }
  return campi;
}

// The values of the known rows, with the point; each locale swaps it.
const std::vector<std::string> kPrimaRiga = {"",       "10.0",  "0.0409", "0.6435",
                                             "0.0635", "36.25", "14.82"};
const std::vector<std::string> kRigaPiena = {"",       "100.0", "0.7854", "3.1416",
                                             "0.2500", "94.22", "739.99"};
const std::vector<std::string> kVelocitaMassima = {"massima velocità", "80.9",   "0.6807", "2.2370",
                                                   "0.3043",           "107.11", "729.09"};
const std::vector<std::string> kPortataMassima = {"massima portata", "94.9",   "0.7703", "2.6860",
                                                  "0.2868",          "103.06", "793.88"};

std::vector<std::string> ConVirgola(std::vector<std::string> campi, bool virgola) {
  for (std::string& campo : campi) {
    for (char& c : campo) {
      if (virgola && c == '.') {
        c = ',';
      }
    }
  }
  return campi;
}

struct Locale {
  const char* nome;
  Separatori separatori;
  bool virgola;
};
const Locale kLocali[] = {{"Italian", {",", "."}, true}, {"English", {".", ","}, false}};

TEST(TabellaTesto, HeadingsAndAlignedColumnsCellByCell) {
  TabellaNota();
  for (const Locale& locale : kLocali) {
    SCOPED_TRACE(locale.nome);
    const std::vector<std::string> righe = Righe(TabellaTesto(locale.separatori));
    ASSERT_EQ(righe.size(), 3u + 1 + 2 + 12);
    const std::string d = locale.virgola ? "," : ".";
    EXPECT_EQ(righe[0], "TUBAZIONE CIRCOLARE Ø MM 1000" + d + "0");
    EXPECT_EQ(righe[1], "COEFF. DI SCABREZZA SECONDO BAZIN = 0" + d + "2300");
    EXPECT_EQ(righe[2], "PENDENZA m/m 0" + d + "0010");
    EXPECT_EQ(righe[3], "");
    // Every table line has the same width, and each column ends at the same place.
    const std::size_t fine = righe[4].size();
    for (std::size_t r = 4; r < righe.size(); ++r) {
      const std::string& riga = righe[r];
      const std::size_t accentate = riga.find("velocità") != std::string::npos ? 1 : 0;
      EXPECT_EQ(riga.size() - accentate, fine) << riga;
    }
    auto celle = [&](std::size_t r) {
      std::vector<std::string> campi;
      std::istringstream flusso(righe[r].substr(16 + 1));
      for (std::string campo; flusso >> campo;) {
        campi.push_back(campo);
      }
      return campi;
    };
    EXPECT_EQ(celle(4), (std::vector<std::string>{"ALTEZZA", "AREA", "CONT.BAGNATO", "R.IDRAULICO",
                                                  "V", "Q"}));
    EXPECT_EQ(celle(5),
              (std::vector<std::string>{"(cm)", "(mq)", "(m)", "(m)", "(cm/sec)", "(l/sec)"}));
    const auto attesa = [&](const std::vector<std::string>& riga) {
      auto valori = ConVirgola(riga, locale.virgola);
      valori.erase(valori.begin());
      return valori;
    };
    EXPECT_EQ(celle(6), attesa(kPrimaRiga));
    EXPECT_EQ(celle(15), attesa(kRigaPiena));
    EXPECT_EQ(righe[16].rfind("massima velocità", 0), 0u);
    EXPECT_EQ(celle(16), attesa(kVelocitaMassima));
    EXPECT_EQ(righe[17].rfind("massima portata", 0), 0u);
    EXPECT_EQ(celle(17), attesa(kPortataMassima));
  }
}

TEST(TabellaTesto, CsvForSpreadsheetsCellByCell) {
  TabellaNota();
  for (const Locale& locale : kLocali) {
    SCOPED_TRACE(locale.nome);
    const char separatore = locale.virgola ? ';' : ',';
    EXPECT_EQ(SeparatoreCampiCsv(locale.separatori), separatore);
    const std::vector<std::string> righe = Righe(TabellaCsv(locale.separatori));
    ASSERT_EQ(righe.size(), 3u + 1 + 2 + 12);
    const std::string d = locale.virgola ? "," : ".";
    EXPECT_EQ(Campi(righe[0], separatore),
              (std::vector<std::string>{"TUBAZIONE CIRCOLARE Ø MM", "1000" + d + "0"}));
    EXPECT_EQ(Campi(righe[2], separatore),
              (std::vector<std::string>{"PENDENZA m/m", "0" + d + "0010"}));
    EXPECT_EQ(righe[3], "");
    EXPECT_EQ(
        Campi(righe[4], separatore),
        (std::vector<std::string>{"", "ALTEZZA", "AREA", "CONT.BAGNATO", "R.IDRAULICO", "V", "Q"}));
    EXPECT_EQ(Campi(righe[6], separatore), ConVirgola(kPrimaRiga, locale.virgola));
    EXPECT_EQ(Campi(righe[15], separatore), ConVirgola(kRigaPiena, locale.virgola));
    EXPECT_EQ(Campi(righe[16], separatore), ConVirgola(kVelocitaMassima, locale.virgola));
    EXPECT_EQ(Campi(righe[17], separatore), ConVirgola(kPortataMassima, locale.virgola));
  }
}

TEST(TabellaTesto, CsvQuotesAFieldHoldingItsSeparator) {
  TabellaNota();
  // A locale whose decimal separator is neither point nor comma, with the
  // comma for thousands: the comma-separated file must still read back.
  const std::vector<std::string> righe = Righe(TabellaCsv(Separatori{",,", "."}));
  EXPECT_EQ(righe[6].substr(0, 9), ",\"10,,0\",") << righe[6];
}

}  // namespace
