// The writer takes any table a report may hold: any number of rows and
// columns, any number of heading rows, any text in a cell.
#include "report/scrittura_dotx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attese_report.h"
#include "banco_report.h"
#include "lettura_dotx.h"

namespace {

const Carattere kCorpo{"Courier new", 10};
const Carattere kIntestazione{"Arial", 7};

TEST(ScritturaDotx, ATableOfLabelsAndValuesWithoutHeadingRows) {
  Tabella etichette;
  etichette.righe = {{"Portata di progetto (l/sec)", "12,35"},
                     {"<&> \"virgolette\"", "a\tb\nc"},
                     {"una sola cella"}};
  etichette.larghezzeCm = {5, 2.5};
  etichette.carattereIntestazione = kIntestazione;
  etichette.carattereCorpo = kCorpo;
  Relazione relazione;
  relazione.corpo = {Paragrafo{"Verifica con portata di progetto:", kCorpo},
                     Paragrafo{"", kCorpo, Allineamento::Centro}, etichette};
  CartellaProva cartella;
  const auto percorso = cartella.percorso() / "prova.dotx";
  ASSERT_EQ(ScriviDotx(relazione, percorso), "");

  const DocumentoLetto documento = LeggiDotx(percorso);
  ASSERT_EQ(documento.corpo.size(), 4u) << "two paragraphs, the table, the paragraph after it";
  const std::vector<ParagrafoLetto> paragrafi = documento.Paragrafi();
  EXPECT_EQ(paragrafi[0].Testo(), "Verifica con portata di progetto:");
  EXPECT_EQ(paragrafi[0].allineamento, "left");
  EXPECT_EQ(paragrafi[1].Testo(), "");
  EXPECT_EQ(paragrafi[1].allineamento, "center");
  const TabellaLetta tabella = documento.Tabelle().at(0);
  EXPECT_EQ(tabella.griglia, (std::vector<int>{2835, 1417}));
  ASSERT_EQ(tabella.righe.size(), 3u);
  for (const RigaLetta& riga : tabella.righe) {
    EXPECT_FALSE(riga.intestazione);
    ASSERT_EQ(riga.celle.size(), 2u);
    AttendiCarattere(riga.celle[0].paragrafi.at(0), "Courier new", 10);
  }
  EXPECT_EQ(tabella.Testo(1, 1), "Portata di progetto (l/sec)");
  EXPECT_EQ(tabella.Testo(2, 1), "<&> \"virgolette\"");
  EXPECT_EQ(tabella.Testo(2, 2), "a\tb\nc");
  EXPECT_EQ(tabella.Testo(3, 2), "") << "a short row ends in empty cells";
}

TEST(ScritturaDotx, HeadingRowsTakeTheirFontAndRepeat) {
  Tabella tabella;
  tabella.righe = {{"A"}, {"B"}, {"C"}, {"D"}};
  tabella.righeIntestazione = 3;
  tabella.larghezzeCm = {2.5};
  tabella.carattereIntestazione = kIntestazione;
  tabella.carattereCorpo = kCorpo;
  CartellaProva cartella;
  const auto percorso = cartella.percorso() / "prova.dotx";
  ASSERT_EQ(ScriviDotx(Relazione{{tabella}, {}}, percorso), "");
  const TabellaLetta letta = LeggiDotx(percorso).Tabelle().at(0);
  ASSERT_EQ(letta.righe.size(), 4u);
  for (std::size_t riga = 0; riga < 4; ++riga) {
    SCOPED_TRACE(riga);
    const bool intestazione = riga < 3;
    EXPECT_EQ(letta.righe[riga].intestazione, intestazione);
    AttendiCarattere(letta.righe[riga].celle.at(0).paragrafi.at(0),
                     intestazione ? "Arial" : "Courier new", intestazione ? 7 : 10);
  }
}

}  // namespace
