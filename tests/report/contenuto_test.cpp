#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attese_report.h"
#include "banco_report.h"
#include "calc/variabili_pubbliche.h"
#include "lettura_dotx.h"

namespace {

const char* const kTipoModello =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";

// One report of the current state; it must go through without a message.
DocumentoLetto Report(const Separatori& separatori = kItaliano) {
  BancoReport banco;
  EXPECT_TRUE(banco.Esegui(separatori).empty());
  const auto documenti = banco.Documenti();
  if (documenti.size() != 1) {
    ADD_FAILURE() << documenti.size() << " documents";
    return {};
  }
  EXPECT_EQ(documenti[0].extension(), ".dotx");
  return LeggiDotx(documenti[0]);
}

TEST(ContenutoReport, HeadingLinesFollowTheMasksAndTheLocale) {
  const struct {
    Separatori separatori;
    double diametro, coeffBazin, pendenza;
    std::vector<std::string> righe;
  } casi[] = {
      {kItaliano,
       1000,
       0.456,
       0.01234,
       {"TUBAZIONE CIRCOLARE Ø mm  1.000", "COEFF. DI SCABREZZA SECONDO BAZIN =  0,456",
        "PENDENZA m/m  0,01234"}},
      {kInglese,
       1000,
       0.456,
       0.01234,
       {"TUBAZIONE CIRCOLARE Ø mm  1,000", "COEFF. DI SCABREZZA SECONDO BAZIN =  0.456",
        "PENDENZA m/m  0.01234"}},
      {kInglese,
       1234567.4,
       1.005,
       0.00005,
       {"TUBAZIONE CIRCOLARE Ø mm  1,234,567.4", "COEFF. DI SCABREZZA SECONDO BAZIN =  1.005",
        "PENDENZA m/m  0.00005"}},
      {kItaliano,
       593.2,
       0.125,
       0.00035,
       {"TUBAZIONE CIRCOLARE Ø mm  593,2", "COEFF. DI SCABREZZA SECONDO BAZIN =  0,125",
        "PENDENZA m/m  0,00035"}},
      {kInglese,
       1 / 3.0,
       0.18,
       1 / 7.0,
       {"TUBAZIONE CIRCOLARE Ø mm  0.3333333333", "COEFF. DI SCABREZZA SECONDO BAZIN =  0.18",
        "PENDENZA m/m  0.1428571429"}},
      {kItaliano,
       200,
       0.16,
       0.01,
       {"TUBAZIONE CIRCOLARE Ø mm  200", "COEFF. DI SCABREZZA SECONDO BAZIN =  0,16",
        "PENDENZA m/m  0,0100"}},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.righe[0]);
    AzzeraStato();
    Stato().UltimaTabella =
        IngressiTabella{Formula::Bazin, caso.diametro, caso.coeffBazin, caso.pendenza};
    const std::vector<ParagrafoLetto> paragrafi = Report(caso.separatori).Paragrafi();
    ASSERT_GE(paragrafi.size(), 3u);
    for (std::size_t riga = 0; riga < 3; ++riga) {
      EXPECT_EQ(paragrafi[riga].Testo(), caso.righe[riga]);
    }
  }
}

// The whole body in order: the heading, an empty line, then each table in a
// centred paragraph with its title above it, left-aligned.
TEST(ContenutoReport, BodyRunsInTheReportsOrderWithItsAlignmentsAndFont) {
  CalcolaStato(1000, 250, 0.01234, 0.456);
  const DocumentoLetto documento = Report();
  const char* const kTabella = nullptr;
  const struct {
    const char* testo;
    const char* allineamento;
  } attesi[] = {
      {"TUBAZIONE CIRCOLARE Ø mm  1.000", "left"},
      {"COEFF. DI SCABREZZA SECONDO BAZIN =  0,456", "left"},
      {"PENDENZA m/m  0,01234", "left"},
      {"", "left"},
      {kTabella, ""},
      {"", "left"},
      {"Massima velocità:", "left"},
      {kTabella, ""},
      {"", "left"},
      {"Massima portata:", "left"},
      {kTabella, ""},
      {"", "center"},
  };
  ASSERT_EQ(documento.corpo.size(), std::size(attesi));
  for (std::size_t i = 0; i < std::size(attesi); ++i) {
    SCOPED_TRACE(testing::Message() << "block " << i);
    const auto* paragrafo = std::get_if<ParagrafoLetto>(&documento.corpo[i]);
    ASSERT_EQ(paragrafo == nullptr, attesi[i].testo == kTabella);
    if (paragrafo != nullptr) {
      EXPECT_EQ(paragrafo->Testo(), attesi[i].testo);
      EXPECT_EQ(paragrafo->allineamento, attesi[i].allineamento);
      AttendiCarattere(*paragrafo, "Courier new", 10);
    }
  }
  EXPECT_EQ(documento.tipi.at("/word/document.xml"), kTipoModello);
  EXPECT_EQ(documento.puntiPredefiniti, 10);
}

TEST(ContenutoReport, TablesHoldTheDepthSeriesAndTheTwoMaxima) {
  CalcolaStato(1000, 250);
  const int n = Stato().NumeroPassi;
  ASSERT_EQ(n, 4);
  const int riga = Stato().Riga;
  const std::vector<TabellaLetta> tabelle = Report().Tabelle();
  EXPECT_EQ(Stato().Riga, riga) << "the report reads the table, it moves no cursor";
  ASSERT_EQ(tabelle.size(), 3u);
  const std::size_t righe[] = {static_cast<std::size_t>(n) + 2, 3, 3};
  for (std::size_t t = 0; t < 3; ++t) {
    SCOPED_TRACE(testing::Message() << "table " << t + 1);
    ASSERT_EQ(tabelle[t].righe.size(), righe[t]);
    AttendiIntestazioni(tabelle[t]);
    AttendiForma(tabelle[t]);
  }
  for (int riga = 3; riga <= n + 2; ++riga) {
    AttendiValori(tabelle[0], static_cast<std::size_t>(riga), riga - 2, kItaliano);
  }
  AttendiValori(tabelle[1], 3, n + 1, kItaliano);
  AttendiValori(tabelle[2], 3, n + 2, kItaliano);
}

// Before any computation: table 1 has only its heading rows, and the other
// two show what indexes 1 and 2 hold.
TEST(ContenutoReport, NoStepsGivesADepthTableOfHeadingsOnly) {
  AzzeraStato();
  VariabiliPubbliche& v = Stato();
  v.Altezza(1) = 0.12345;
  v.Velocita(1) = 1.23456;
  v.Altezza(2) = 0.12355;
  v.Portata(2) = 0.0123456;
  const std::vector<TabellaLetta> tabelle = Report(kInglese).Tabelle();
  ASSERT_EQ(tabelle.size(), 3u);
  EXPECT_EQ(tabelle[0].righe.size(), 2u);
  AttendiIntestazioni(tabelle[0]);
  EXPECT_EQ(tabelle[1].Testo(3, 1), "12.3");
  EXPECT_EQ(tabelle[1].Testo(3, 5), "123.46");
  EXPECT_EQ(tabelle[2].Testo(3, 1), "12.4");
  EXPECT_EQ(tabelle[2].Testo(3, 6), "12.35");
  AttendiValori(tabelle[1], 3, 1, kInglese);
  AttendiValori(tabelle[2], 3, 2, kInglese);
}

}  // namespace

// Every page's foot: the report's date, then "Pagina N di M" at the right
// margin through the word processor's own page fields, in the body's font
// at a smaller size; the document's section points at it.
TEST(ContenutoReport, TheFooterCarriesThePagesAndTheDate) {
  CalcolaStato(200, 100);
  BancoReport banco;
  ASSERT_TRUE(banco.Esegui(kItaliano).empty());
  ASSERT_EQ(banco.Documenti().size(), 1u);
  const std::filesystem::path documento = banco.Documenti()[0];
  const PiePaginaLetto piede = LeggiPiePagina(documento);
  EXPECT_EQ(piede.testo, std::string(kDataProva) + "\tPagina {PAGE} di {NUMPAGES}");
  EXPECT_EQ(piede.carattere, "Courier new");
  EXPECT_EQ(piede.punti, 8);
  EXPECT_TRUE(piede.uniforme);
  EXPECT_EQ(LeggiDotx(documento).tipi.at("/word/footer1.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml");
  const std::string relazioni = LeggiParte(documento, "word/_rels/document.xml.rels");
  EXPECT_NE(relazioni.find("Id=\"rId2\""), std::string::npos);
  EXPECT_NE(relazioni.find("Target=\"footer1.xml\""), std::string::npos);
  const std::string corpo = LeggiParte(documento, "word/document.xml");
  EXPECT_NE(corpo.find("<w:footerReference w:type=\"default\" r:id=\"rId2\"/>"), std::string::npos);
}
