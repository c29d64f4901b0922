// The exports read back by the programs a designer's office uses: the PDF's
// text by pdftotext, the DXF by GDAL's ogrinfo.
#include "network_report/esporta_profilo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "network/progetto_rete.h"
#include "programmi.h"
#include "rete_profilo.h"

namespace fs = std::filesystem;

namespace {

// Exports one profile drawing, built from the network with a drop, to PDF, SVG and DXF, then reads
// each file back with the system's own programs to check text rows, paper scale, layers and error
// messages. Disegno builds the drawing every test starts from: the network is designed, its main
// path is composed into a profile, and the scales, heading and Italian locale are set, so numbers
// read back use a decimal comma. Righe, InOrdine and RigaDi search pdftotext's layout text, while
// Elementi and Vertici turn ogrinfo's listing into layers and coordinates. Each test writes into
// its own Cartella, which is removed with it.
DisegnoProfilo Disegno(const Scale& scale = {}) {
  const Rete rete = ReteConSalto();
  const RisultatiRete risultati = ProgettaRete(rete);
  DisegnoProfilo disegno;
  disegno.profilo = ComponiProfilo(rete, risultati, PercorsoPrincipale(rete, risultati));
  disegno.scale = scale;
  disegno.intestazione = {QStringLiteral("Via Roma"), QStringLiteral("13/12/2026")};
  disegno.locale = QLocale(QLocale::Italian, QLocale::Italy);
  return disegno;
}

// Splits the text on newlines; a last line without a newline is still kept, and an empty text
// gives no lines.
std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream flusso(testo);
  for (std::string riga; std::getline(flusso, riga);) {
    righe.push_back(riga);
  }
  return righe;
}

// The words, each found after the one before.
bool InOrdine(const std::string& riga, const std::vector<std::string>& parole) {
  // Each search starts after the end of the previous match, so {"50,00", "50,00"} needs two
  // separate occurrences; an empty list is always in order.
  std::size_t da = 0;
  for (const std::string& parola : parole) {
    da = riga.find(parola, da);
    if (da == std::string::npos) {
      return false;
    }
    da += parola.size();
  }
  return true;
}

// The line that starts with the label, and the one after it (the second
// invert at a drop stands under the first).
std::string RigaDi(const std::vector<std::string>& righe, const std::string& etichetta,
                   int dopo = 0) {
  // Only the first line that contains the label counts, wherever the label stands in it. With dopo
  // = -1 the unsigned sum i + SIZE_MAX wraps to i - 1. For a label on the first line it wraps to
  // SIZE_MAX, which fails the bound and gives an empty string, as does a label that is not found
  // at all.
  for (std::size_t i = 0; i < righe.size(); ++i) {
    if (righe[i].find(etichetta) != std::string::npos) {
      return i + static_cast<std::size_t>(dopo) < righe.size()
                 ? righe[i + static_cast<std::size_t>(dopo)]
                 : std::string();
    }
  }
  return {};
}

TEST(EsportaPdf, TheBandsRowsNamesAndLevelsReadBackInOrder) {
  const DisegnoProfilo disegno = Disegno();
  Cartella cartella;
  const fs::path pdf = cartella / "profilo.pdf";
  ASSERT_EQ(EsportaProfilo(disegno, pdf), "");
  const std::string testo = Esegui("pdftotext", {"-layout", pdf.string(), "-"});
  ASSERT_FALSE(testo.empty()) << "pdftotext failed";
  const std::vector<std::string> righe = Righe(testo);

  std::vector<std::string> etichette;
  // Every band row's title must appear somewhere in the text; a missing one shows as a size
  // mismatch below, printed with the whole text.
  for (const RigaChitarra& riga : RigheChitarra()) {
    std::string etichetta = riga.titolo;
    for (const std::string& r : righe) {
      if (r.find(etichetta) != std::string::npos) {
        etichette.push_back(etichetta);
        break;
      }
    }
  }
  EXPECT_EQ(etichette.size(), RigheChitarra().size()) << testo;
  // The titles must also appear in this order, top to bottom, across the whole page text.
  EXPECT_TRUE(
      InOrdine(testo, {"Pozzetti", "Distanze progressive", "Distanze parziali", "Quote terreno",
                       "Quote fondo tubo", "Profondità di scavo", "Pendenze", "Tubazioni",
                       "Portate di progetto", "Riempimento", "Velocità"}));
  // Each case reads the line at an offset from the first line that holds the label and expects its
  // values from left to right. dopo -1 and 1 read the lines just above and below the label's own
  // line, which hold the inverts that pdftotext's layout puts higher or lower than the label.
  const struct {
    const char* riga;
    int dopo;
    std::vector<std::string> valori;
  } casi[] = {
      {"Pozzetti", 0, {"P1", "P2", "P3", "P4", "P5"}},
      {"Distanze progressive", 0, {"0,00", "50,00", "100,00", "170,00", "230,00"}},
      {"Distanze parziali", 0, {"50,00", "50,00", "70,00", "60,00"}},
      {"Quote terreno", 0, {"106,00", "105,20", "97,20", "96,80", "96,30"}},
      // At P2 the invert of T1 arriving, then under it that of T2 leaving.
      {"Quote fondo tubo", -1, {"103,61", "95,61"}},
      // From P3 on, 4 cm deeper than on straight ground: T3 keeps the cover
      // over its ground sampled at 45 m, which lies below the straight line.
      {"Quote fondo tubo", 0, {"104,41", "94,95", "94,45"}},
      {"Quote fondo tubo", 1, {"98,11", "95,35"}},
      {"PROFILO LONGITUDINALE", 0, {"DA P1 A P5"}},
      {"Progetto", 0, {"Via Roma"}},
      {"Scala orizzontale", 0, {"1:1000", "verticale 1:100", "13/12/2026"}},
      {"P.C.", 0, {"93,00"}},
  };
  // On failure this prints the label, the offset and the line actually read.
  for (const auto& caso : casi) {
    const std::string riga = RigaDi(righe, caso.riga, caso.dopo);
    EXPECT_TRUE(InOrdine(riga, caso.valori)) << caso.riga << " " << caso.dopo << ": " << riga;
  }
}

// pdftotext's boxes of the manholes' names in the band, in points: their
// distance on paper at the scale is the distance along the path.
TEST(EsportaPdf, APaperLengthAtTheScaleIsTheRealLength) {
  // Page widths in points: 420 mm at 72/25.4 points per millimetre gives 1190.55 for 1:1000, while
  // at 1:200 the 230 m path takes 1150 mm and the page grows to that length plus 80 mm.
  const struct {
    double orizzontale;
    double larghezzaPunti;  // of the page
  } casi[] = {{1000, 1190.55}, {200, (64 + 230 * 5 + 16.0) / 25.4 * 72}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.orizzontale);
    Cartella cartella;
    const fs::path pdf = cartella / "profilo.pdf";
    ASSERT_EQ(EsportaPdf(Disegno({caso.orizzontale, 100}), pdf), "");
    // -bbox prints each page's size and every word with its box, in points, with y growing down
    // the page.
    const std::string caselle = Esegui("pdftotext", {"-bbox", pdf.string(), "-"});
    const std::regex pagina(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(caselle, m, pagina));
    EXPECT_NEAR(std::stod(m[1]), caso.larghezzaPunti, 0.5);
    EXPECT_NEAR(std::stod(m[2]), 841.89, 0.5) << "A3's height";
    // The names are written above the manholes and in the band: the
    // band's P1 and P5 are the lowest ones.
    const std::regex parola(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">(P1|P5)</word>)re");
    // Each entry starts at (0, 0), and a word replaces it only when its top is further down the
    // page, so each name keeps its lowest occurrence and the horizontal centre of that box.
    std::map<std::string, std::pair<double, double>> centri;  // name → lowest (y, x)
    for (auto it = std::sregex_iterator(caselle.begin(), caselle.end(), parola);
         it != std::sregex_iterator(); ++it) {
      const double y = std::stod((*it)[2]);
      const double x = (std::stod((*it)[1]) + std::stod((*it)[3])) / 2;
      auto& centro = centri[(*it)[4]];
      if (y > centro.first) {
        centro = {y, x};
      }
    }
    // Both names must be found, otherwise the distance below would read default zeros.
    ASSERT_EQ(centri.size(), 2u);
    // Points back to millimetres: divide by 72, then multiply by 25.4.
    const double millimetri = (centri["P5"].second - centri["P1"].second) / 72 * 25.4;
    // Paper millimetres times the scale over 1000 give metres: at 1:1000, 230 mm is 230 m. The
    // tolerance is 0.2 mm of paper, scaled the same way to 0.2 m at 1:1000 and 0.04 m at 1:200.
    EXPECT_NEAR(millimetri * caso.orizzontale / 1000, 230, 0.2 * caso.orizzontale / 1000);
  }
}

// The SVG source is searched directly for the A3 landscape size in millimetres, the band labels,
// an invert and the datum label with its value.
TEST(EsportaSvg, TheSheetIsDrawnInMillimetresWithTheBand) {
  Cartella cartella;
  const fs::path svg = cartella / "profilo.svg";
  ASSERT_EQ(EsportaProfilo(Disegno(), svg), "");
  std::ifstream file(svg);
  const std::string testo((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(testo.find("width=\"420mm\""), std::string::npos);
  EXPECT_NE(testo.find("height=\"297mm\""), std::string::npos);
  for (const char* atteso : {"Quote fondo tubo", "Pozzetti", "98,11", "P.C. 93,00"}) {
    EXPECT_NE(testo.find(atteso), std::string::npos) << atteso;
  }
}

// ogrinfo's features: the Layer field, then the geometry.
std::multimap<std::string, std::string> Elementi(const fs::path& dxf) {
  // -ro opens the file read-only, -al lists the features of every layer, and -q leaves out the
  // summaries.
  const std::string testo = Esegui("ogrinfo", {"-ro", "-al", "-q", dxf.string()});
  std::multimap<std::string, std::string> elementi;
  std::string strato;
  for (const std::string& riga : Righe(testo)) {
    // 17 is the length of "Layer (String) = ", so the layer name is the rest of the line. Every
    // later geometry is filed under that name until the next Layer field, and one seen before any
    // Layer field gets the empty name.
    const std::size_t campo = riga.find("Layer (String) = ");
    if (campo != std::string::npos) {
      strato = riga.substr(campo + 17);
    } else if (riga.find("LINESTRING") != std::string::npos ||
               riga.find("POINT") != std::string::npos) {
      // The indentation is dropped; the multimap keeps every feature of a layer, in listing order.
      elementi.emplace(strato, riga.substr(riga.find_first_not_of(' ')));
    }
  }
  return elementi;
}

std::vector<std::pair<double, double>> Vertici(const std::string& wkt) {
  std::vector<std::pair<double, double>> vertici;
  // Every two numbers separated by one space form a vertex: LINESTRING (0 1060,50 1052) gives (0,
  // 1060) and (50, 1052).
  const std::regex coppia(R"(([-0-9.]+) ([-0-9.]+))");
  for (auto it = std::sregex_iterator(wkt.begin(), wkt.end(), coppia); it != std::sregex_iterator();
       ++it) {
    vertici.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  }
  return vertici;
}

TEST(EsportaDxf, LayersGroundAndPipesInMetresWithTheExaggeration) {
  const struct { double orizzontale, verticale; } casi[] = {{1000, 100}, {500, 100}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.orizzontale);
    const DisegnoProfilo disegno = Disegno({caso.orizzontale, caso.verticale});
    // DXF heights are levels times the exaggeration: 1000/100 = 10, so ground at 106,00 m is drawn
    // at y = 1060; at 1:500 the factor is 5.
    const double esagerazione = caso.orizzontale / caso.verticale;
    Cartella cartella;
    const fs::path dxf = cartella / "profilo.dxf";
    ASSERT_EQ(EsportaProfilo(disegno, dxf), "");
    const auto elementi = Elementi(dxf);
    std::set<std::string> strati;
    for (const auto& [strato, geometria] : elementi) {
      strati.insert(strato);
    }
    // Exactly these six layers must appear, with none added.
    EXPECT_EQ(strati, (std::set<std::string>{"TERRENO", "TUBAZIONE", "PELO_LIBERO", "POZZETTI",
                                             "CHITARRA", "TESTI"}));
    // The ground is one polyline whose vertices match the profile's ground points one to one.
    ASSERT_EQ(elementi.count("TERRENO"), 1u);
    const auto terreno = Vertici(elementi.find("TERRENO")->second);
    ASSERT_EQ(terreno.size(), disegno.profilo.terreno.size());
    for (std::size_t i = 0; i < terreno.size(); ++i) {
      EXPECT_NEAR(terreno[i].first, disegno.profilo.terreno[i].progressiva, 1e-9);
      EXPECT_NEAR(terreno[i].second, disegno.profilo.terreno[i].quota * esagerazione, 1e-9);
    }
    // Each pipe's invert and crown run the length of its reach.
    std::vector<double> lunghezze;
    // Every TUBAZIONE feature must be a two-vertex segment; its length is the difference between
    // its x values.
    for (auto [da, a] = elementi.equal_range("TUBAZIONE"); da != a; ++da) {
      const auto vertici = Vertici(da->second);
      ASSERT_EQ(vertici.size(), 2u);
      lunghezze.push_back(vertici[1].first - vertici[0].first);
    }
    // Two segments per reach are expected. Because equal keys keep their insertion order, entry 2t
    // is taken as reach t's first segment and compared with that reach's length.
    ASSERT_EQ(lunghezze.size(), 2 * disegno.profilo.tratti.size());
    for (std::size_t t = 0; t < disegno.profilo.tratti.size(); ++t) {
      EXPECT_NEAR(lunghezze[2 * t], disegno.profilo.tratti[t].Lunghezza(), 1e-9);
    }
  }
}

// The raw header is searched in DXF group-code layout: $INSUNITS 6 means metres and $MEASUREMENT 1
// means metric. Without -q, ogrinfo also prints each text entity's Text field.
TEST(EsportaDxf, TheHeaderDeclaresMetresAndTextsAreTextEntities) {
  Cartella cartella;
  const fs::path dxf = cartella / "profilo.dxf";
  ASSERT_EQ(EsportaDxf(Disegno(), dxf), "");
  std::ifstream file(dxf);
  const std::string testo((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(testo.find("$INSUNITS\n 70\n     6\n"), std::string::npos);
  EXPECT_NE(testo.find("$MEASUREMENT\n 70\n     1\n"), std::string::npos);
  const std::string tutto = Esegui("ogrinfo", {"-ro", "-al", dxf.string()});
  EXPECT_NE(tutto.find("Text (String) = P2"), std::string::npos);
  EXPECT_NE(tutto.find("Text (String) = Quote fondo tubo (m)"), std::string::npos);
}

// Every failing case must return a message that names both the reason and the path, and it must
// create no file. The "manca" folder is never made, and vuoto has an empty profile, so it has no
// path to draw.
TEST(EsportaProfilo, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  Cartella cartella;
  DisegnoProfilo vuoto = Disegno();
  vuoto.profilo = {};
  const struct {
    const char* caso;
    DisegnoProfilo disegno;
    fs::path percorso;
    const char* motivo;
  } casi[] = {
      {"pdf in a missing folder", Disegno(), cartella / "manca" / "p.pdf",
       "Impossibile scrivere il profilo"},
      {"svg in a missing folder", Disegno(), cartella / "manca" / "p.svg",
       "Impossibile scrivere il profilo"},
      {"dxf in a missing folder", Disegno(), cartella / "manca" / "p.dxf",
       "Impossibile scrivere il profilo"},
      {"another format", Disegno(), cartella / "p.png", "si scrive in PDF, SVG o DXF"},
      {"no path", vuoto, cartella / "p.pdf", "non ha un percorso da disegnare"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.caso);
    const std::string errore = EsportaProfilo(caso.disegno, caso.percorso);
    EXPECT_NE(errore.find(caso.motivo), std::string::npos) << errore;
    EXPECT_NE(errore.find(caso.percorso.string()), std::string::npos) << errore;
    EXPECT_FALSE(fs::exists(caso.percorso));
  }
  // After all cases the test's folder must hold nothing, neither partial exports nor leftover
  // temporary files.
  EXPECT_TRUE(fs::is_empty(cartella.Percorso())) << "no temporary file left behind";
}

}  // namespace

namespace {

// Parameters that do not read leave every reach without results: the
// ground and the manholes are still drawn, each reach says it was not
// computed, and the DXF has no pipe.
TEST(EsportaProfilo, ReachesWithoutResultsKeepTheirGroundAndSaySo) {
  Rete rete = ReteConSalto();
  // This formula value is what makes the parameters fail to read here, while the profile keeps all
  // four reaches.
  rete.parametri["formula"] = "Chezy";
  const RisultatiRete risultati = ProgettaRete(rete);
  DisegnoProfilo disegno = Disegno();
  disegno.profilo = ComponiProfilo(rete, risultati, PercorsoPrincipale(rete, risultati));
  ASSERT_EQ(disegno.profilo.tratti.size(), 4u);
  Cartella cartella;
  const fs::path pdf = cartella / "profilo.pdf";
  const fs::path dxf = cartella / "profilo.dxf";
  ASSERT_EQ(EsportaProfilo(disegno, pdf), "");
  ASSERT_EQ(EsportaProfilo(disegno, dxf), "");
  const std::string testo = Esegui("pdftotext", {"-layout", pdf.string(), "-"});
  std::size_t volte = 0;
  // Counts the occurrences, each search starting one character after the previous hit; one is
  // expected per reach.
  for (auto da = testo.find("non calcolato"); da != std::string::npos;
       da = testo.find("non calcolato", da + 1)) {
    ++volte;
  }
  EXPECT_EQ(volte, 4u) << testo;
  // Ground levels still come through from the manholes.
  EXPECT_TRUE(InOrdine(RigaDi(Righe(testo), "Quote terreno"), {"106,00", "105,20", "97,20"}));
  const auto elementi = Elementi(dxf);
  EXPECT_EQ(elementi.count("TERRENO"), 1u);
  EXPECT_EQ(elementi.count("TUBAZIONE"), 0u);
}

}  // namespace
