#include "report/tabella_testo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "calc/colonne.h"
#include "calc/tabella.h"
#include "calc/variabili_pubbliche.h"

namespace {

// A pipe with gamma 0.23 and slope 0.001, computed as the window does.
void Tabella(double diametro, double incremento) {
  AzzeraStato();
  VariabiliPubbliche& v = Stato();
  v.Diametro = diametro;
  v.IncrementoAltezza = incremento;
  v.Pendenza = 0.001;
  v.CoeffBazin = 0.23;
  CalcolaTabella([] {});
}

// The textbook's pipe: 1000 mm in ten steps.
void TabellaNota() {
  Tabella(1000, 100);
}

std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream flusso(testo);
  for (std::string riga; std::getline(flusso, riga);) {
    righe.push_back(riga);
  }
  return righe;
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

// The fields of a CSV line, read as a spreadsheet reads them: a quoted
// field may hold the separator.
std::vector<std::string> CampiCsv(const std::string& riga, char separatore) {
  std::vector<std::string> campi(1);
  bool citato = false;
  for (std::size_t i = 0; i < riga.size(); ++i) {
    const char c = riga[i];
    if (c == '"' && citato && i + 1 < riga.size() && riga[i + 1] == '"') {
      campi.back() += c;
      ++i;
    } else if (c == '"') {
      citato = !citato;
    } else if (c == separatore && !citato) {
      campi.emplace_back();
    } else {
      campi.back() += c;
    }
  }
  return campi;
}

// A number of the CSV read back as the locale writes it.
double LeggiNumero(const std::string& scritto, const Separatori& separatori) {
  const std::size_t decimale = scritto.find(separatori.decimale);
  std::string campo = scritto.substr(0, decimale);
  if (decimale != std::string::npos) {
    campo += '.';
    campo.append(scritto, decimale + separatori.decimale.size());
  }
  std::size_t letti = 0;
  const double valore = std::stod(campo, &letti);
  EXPECT_EQ(letti, campo.size()) << campo;
  return valore;
}

std::string QuindiciCifreDi(double valore) {
  char testo[64];
  std::snprintf(testo, sizeof testo, "%.14e", valore);
  return testo;
}

TEST(TabellaTesto, CsvForSpreadsheetsBeginsWithTheMarkAndKeepsItsLayout) {
  TabellaNota();
  for (const Locale& locale : kLocali) {
    SCOPED_TRACE(locale.nome);
    const char separatore = locale.virgola ? ';' : ',';
    EXPECT_EQ(SeparatoreCampiCsv(locale.separatori), separatore);
    const std::string csv = TabellaCsv(locale.separatori);
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 byte-order mark";
    const std::vector<std::string> righe = Righe(csv.substr(3));
    ASSERT_EQ(righe.size(), 3u + 1 + 2 + 12);
    const std::string d = locale.virgola ? "," : ".";
    EXPECT_EQ(CampiCsv(righe[0], separatore),
              (std::vector<std::string>{"TUBAZIONE CIRCOLARE Ø MM", "1000"}));
    EXPECT_EQ(CampiCsv(righe[1], separatore),
              (std::vector<std::string>{"COEFF. DI SCABREZZA SECONDO BAZIN =", "0" + d + "23"}));
    EXPECT_EQ(CampiCsv(righe[2], separatore),
              (std::vector<std::string>{"PENDENZA m/m", "0" + d + "001"}));
    EXPECT_EQ(righe[3], "");
    EXPECT_EQ(
        CampiCsv(righe[4], separatore),
        (std::vector<std::string>{"", "ALTEZZA", "AREA", "CONT.BAGNATO", "R.IDRAULICO", "V", "Q"}));
    EXPECT_EQ(CampiCsv(righe[5], separatore),
              (std::vector<std::string>{"", "(cm)", "(mq)", "(m)", "(m)", "(cm/sec)", "(l/sec)"}));
    EXPECT_EQ(CampiCsv(righe[6], separatore)[1], "10");
    EXPECT_EQ(CampiCsv(righe[15], separatore)[2], "0" + d + "785398163397448") << "π/4";
    EXPECT_EQ(CampiCsv(righe[16], separatore)[0], "massima velocità");
    EXPECT_EQ(CampiCsv(righe[17], separatore)[0], "massima portata");
  }
}

// Every number of the CSV reads back as the computed value to 15
// significant digits, also where the masks would leave one: a 50 mm pipe's
// first area is 0.0001 by its mask.
TEST(TabellaTesto, CsvNumbersReadBackToFifteenDigits) {
  const struct { double diametro, incremento; } tabelle[] = {{1000, 100}, {50, 5}};
  for (const auto& tabella : tabelle) {
    for (const Separatori& separatori :
         {Separatori{",", "."}, Separatori{".", ","}, Separatori{",,", "."}}) {
      SCOPED_TRACE(testing::Message()
                   << tabella.diametro << " mm, '" << separatori.decimale << "'");
      Tabella(tabella.diametro, tabella.incremento);
      const int n = Stato().NumeroPassi;
      const std::vector<std::string> righe = Righe(TabellaCsv(separatori).substr(3));
      ASSERT_EQ(righe.size(), static_cast<std::size_t>(n) + 8);
      for (int i = 1; i <= n + 2; ++i) {
        const std::vector<std::string> campi =
            CampiCsv(righe[static_cast<std::size_t>(i) + 5], SeparatoreCampiCsv(separatori));
        ASSERT_EQ(campi.size(), 7u);
        for (int colonna = 1; colonna <= 6; ++colonna) {
          EXPECT_EQ(
              QuindiciCifreDi(LeggiNumero(campi[static_cast<std::size_t>(colonna)], separatori)),
              QuindiciCifreDi(ValoreColonna(colonna, i)))
              << "index " << i << ", column " << colonna;
        }
      }
    }
  }
  EXPECT_EQ(TestoValore(2, 1, Separatori{".", ","}), "0.0001");
}

// The heading lines name the pipe of the table below them, also when other
// inputs have been read since.
TEST(TabellaTesto, HeadingLinesNameThePipeOfTheTable) {
  TabellaNota();
  Stato().Diametro = 0;
  Stato().Pendenza = 0.5;
  EXPECT_EQ(Righe(TabellaTesto(Separatori{".", ","}))[0], "TUBAZIONE CIRCOLARE Ø MM 1000.0");
  EXPECT_EQ(Righe(TabellaCsv(Separatori{".", ","}))[2], "PENDENZA m/m,0.001");
}

// A further part of the file, a table of labels and values, takes the same
// forms as the table before it.
TEST(TabellaTesto, ALabelAndValueSectionFollowsTheTable) {
  TabellaNota();
  std::vector<SezioneFile> sezioni = ContenutoFile(Separatori{".", ","});
  sezioni.push_back({SezioneFile::Forma::Tabella,
                     {{std::string("Portata di progetto (l/sec)"), NumeroFile{12.3456, "####.#0"}},
                      {std::string("Grado di riempimento"), NumeroFile{0.5, "0.00"}}}});
  const Separatori virgola{",", "."};
  const std::string testo = TestoSezioni(sezioni, virgola);
  EXPECT_EQ(testo.substr(0, TabellaTesto(virgola).size()), TabellaTesto(virgola));
  EXPECT_EQ(testo.substr(TabellaTesto(virgola).size()),
            "\nPortata di progetto (l/sec)  12,35\nGrado di riempimento          0,50\n");
  const std::string csv = CsvSezioni(sezioni, virgola);
  EXPECT_EQ(csv.substr(TabellaCsv(virgola).size()),
            "\nPortata di progetto (l/sec);12,3456\nGrado di riempimento;0,5\n");
}

}  // namespace
