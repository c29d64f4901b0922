// What a report may add to paragraphs and tables: a landscape section, a
// picture as a part of its own, a footer with the page numbers, and the
// package as a document instead of a template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banco_report.h"
#include "lettura_dotx.h"
#include "report/scrittura_dotx.h"

namespace {

const Carattere kCorpo{"Arial", 10};
const char* const kTipoDocumento =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
const char* const kTipoModello =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";

Immagine Figura(const std::string& byte) {
  return Immagine{byte, 400, 100, 16, "profilo"};
}

Tabella UnaCella(const std::string& testo) {
  Tabella tabella;
  tabella.righe = {{testo}};
  tabella.larghezzeCm = {3};
  tabella.carattereIntestazione = kCorpo;
  tabella.carattereCorpo = kCorpo;
  return tabella;
}

// Portrait title, a landscape table, back to portrait for two pictures.
Relazione Composta() {
  Relazione relazione;
  relazione.corpo = {Paragrafo{"Titolo", kCorpo},
                     Sezione{Orientamento::Orizzontale},
                     UnaCella("tabella larga"),
                     Sezione{Orientamento::Verticale},
                     Figura("prima"),
                     Paragrafo{"tra le figure", kCorpo},
                     Figura("seconda")};
  relazione.piede = PiePagina{"13/12/2026", kCorpo};
  return relazione;
}

TEST(ImpaginazioneDotx, SectionsPicturesAndFooterAreReadBack) {
  const struct {
    const char* nome;
    std::string (*scrivi)(const Relazione&, const std::filesystem::path&);
    const char* tipo;
  } casi[] = {{"prova.docx", ScriviDocx, kTipoDocumento}, {"prova.dotx", ScriviDotx, kTipoModello}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    CartellaProva cartella;
    const auto percorso = cartella.percorso() / caso.nome;
    ASSERT_EQ(caso.scrivi(Composta(), percorso), "");
    const DocumentoLetto documento = LeggiDotx(percorso);
    EXPECT_EQ(documento.tipi.at("/word/document.xml"), caso.tipo);
    EXPECT_EQ(documento.estensioni.at("png"), "image/png");

    // Each section ends with the paragraph that carries its page; the table
    // stands in the landscape one.
    const std::vector<std::string> sezioni = documento.SezioniDeiBlocchi();
    std::vector<std::string> tabelle, immagini;
    for (std::size_t i = 0; i < documento.corpo.size(); ++i) {
      if (std::holds_alternative<TabellaLetta>(documento.corpo[i])) {
        tabelle.push_back(sezioni[i]);
      } else if (const auto& p = std::get<ParagrafoLetto>(documento.corpo[i]);
                 !p.immagine.empty()) {
        immagini.push_back(sezioni[i]);
        EXPECT_EQ(LeggiParte(percorso, ("word/" + documento.relazioni.at(p.immagine)).c_str()),
                  immagini.size() == 1 ? "prima" : "seconda");
      }
    }
    EXPECT_EQ(sezioni.front(), "portrait");
    EXPECT_EQ(tabelle, std::vector<std::string>{"landscape"});
    EXPECT_EQ(immagini, (std::vector<std::string>{"portrait", "portrait"}));

    const std::string piede = LeggiParte(percorso, "word/footer1.xml");
    for (const char* atteso :
         {"13/12/2026", "Pagina ", "w:instr=\" PAGE \"", " di ", "w:instr=\" NUMPAGES \""}) {
      EXPECT_NE(piede.find(atteso), std::string::npos) << atteso;
    }
  }
}

// Without pictures the package has no part or namespace of them, and one
// portrait section.
TEST(ImpaginazioneDotx, APlainReportHasNoPartsOfPictures) {
  CartellaProva cartella;
  const auto percorso = cartella.percorso() / "semplice.dotx";
  Relazione relazione;
  relazione.corpo = {Paragrafo{"solo testo", kCorpo}};
  ASSERT_EQ(ScriviDotx(relazione, percorso), "");
  const DocumentoLetto documento = LeggiDotx(percorso);
  EXPECT_EQ(documento.estensioni.count("png"), 0u);
  EXPECT_EQ(documento.relazioni.size(), 2u) << "the styles and the footer only";
  EXPECT_EQ(documento.SezioniDeiBlocchi(), std::vector<std::string>{"portrait"});
  EXPECT_EQ(LeggiParte(percorso, "word/document.xml").find("xmlns:wp"), std::string::npos);
}

}  // namespace
