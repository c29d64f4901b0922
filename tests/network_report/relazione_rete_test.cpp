// The network's report read back from its package, and laid out by
// LibreOffice.
#include "network_report/relazione_rete.h"

#include <gtest/gtest.h>

#include <QImage>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lettura_dotx.h"
#include "network/progetto_rete.h"
#include "programmi.h"
#include "rete_generata.h"
#include "rete_profilo.h"

namespace fs = std::filesystem;

namespace {

// Writes the report of a designed network as a Word document, reads its package back with
// LeggiDotx, and checks the title, footer fields and parameter tables. It also checks the reach
// table's two halves and their sections, the flag sentences, the profile picture, and failure on
// an unwritable path. Scrivi writes into a Scritta, whose Cartella keeps the file as long as the
// struct lives, and TabellaCon and Colonna find tables and columns by heading text. The last test
// has LibreOffice convert a 60-reach report to PDF so pdftotext shows where pages break.
// kTipoDocumento is the content type expected for the main document part.
const char* const kTipoDocumento =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

DatiRelazione Dati() {
  return {QStringLiteral("Fognatura di via Roma"), QStringLiteral("13/12/2026"),
          QLocale(QLocale::Italian, QLocale::Italy)};
}

struct Scritta {
  Cartella cartella;
  fs::path percorso;
  DocumentoLetto documento;
};

// The report of rete written as a document and read back.
void Scrivi(const Rete& rete, Scritta& scritta, const char* nome = "relazione.docx") {
  // On failure, ASSERT_EQ returns from this void function and leaves documento unread, while the
  // calling test carries on.
  scritta.percorso = scritta.cartella / nome;
  ASSERT_EQ(ScriviRelazioneRete(rete, ProgettaRete(rete), Dati(), scritta.percorso), "");
  scritta.documento = LeggiDotx(scritta.percorso);
}

// The table whose heading's first row holds titolo.
const TabellaLetta* TabellaCon(const std::vector<TabellaLetta>& tabelle,
                               const std::string& titolo) {
  // Only the first row's cells are compared, by exact text. A table with no rows makes at() throw,
  // and the returned pointer points into tabelle, which must outlive it.
  for (const TabellaLetta& tabella : tabelle) {
    for (const CellaLetta& cella : tabella.righe.at(0).celle) {
      if (cella.Testo() == titolo) {
        return &tabella;
      }
    }
  }
  return nullptr;
}

// The index is 1-based to match Testo(row, column); 0 means the heading is absent.
std::size_t Colonna(const TabellaLetta& tabella, const std::string& titolo) {
  const auto& celle = tabella.righe.at(0).celle;
  for (std::size_t c = 0; c < celle.size(); ++c) {
    if (celle[c].Testo() == titolo) {
      return c + 1;
    }
  }
  return 0;
}

class RelazioneConSalto : public testing::Test {
 protected:
  // SetUp runs after the members are initialised, so rete_ is ready by then.
  void SetUp() override { Scrivi(rete_, scritta_); }
  Rete rete_ = ReteConSalto();
  RisultatiRete risultati_ = ProgettaRete(rete_);
  Scritta scritta_;
};

TEST_F(RelazioneConSalto, ADocumentWithTitleProjectAndDate) {
  // The package's content types must give the main part the WordprocessingML document type.
  EXPECT_EQ(scritta_.documento.tipi.at("/word/document.xml"), kTipoDocumento);
  const auto paragrafi = scritta_.documento.Paragrafi();
  ASSERT_GE(paragrafi.size(), 3u);
  EXPECT_EQ(paragrafi[0].Testo(), "RELAZIONE DI CALCOLO DELLA RETE DI FOGNATURA");
  EXPECT_EQ(paragrafi[1].Testo(), "Fognatura di via Roma");
  EXPECT_EQ(paragrafi[2].Testo(), "Data: 13/12/2026");
  // The footer must hold the date and the PAGE and NUMPAGES fields.
  const std::string piede = LeggiParte(scritta_.percorso, "word/footer1.xml");
  for (const char* atteso :
       {"13/12/2026", "Pagina ", "w:instr=\" PAGE \"", " di ", "w:instr=\" NUMPAGES \""}) {
    EXPECT_NE(piede.find(atteso), std::string::npos) << atteso;
  }
}

TEST_F(RelazioneConSalto, ParametersInTheirGroupsWithUnitsAndSources) {
  std::vector<std::string> gruppi;
  for (const ParagrafoLetto& p : scritta_.documento.Paragrafi()) {
    // Only paragraphs whose whole text is a group name are collected, so their order in the
    // document is what gets compared.
    for (const char* gruppo :
         {"Pioggia", "Acque nere", "Tubazioni e resistenza", "Limiti", "Quote"}) {
      if (p.Testo() == gruppo) {
        gruppi.push_back(gruppo);
      }
    }
  }
  EXPECT_EQ(gruppi, (std::vector<std::string>{"Pioggia", "Acque nere", "Tubazioni e resistenza",
                                              "Limiti", "Quote"}));
  const struct {
    const char* nome;
    const char* valore;
    const char* unita;
    const char* fonte;
  } casi[] = {
      {"Metodo", "corrivazione", "", "predefinito; metodo della corrivazione"},
      {"Curva di possibilità pluviometrica h = a·tⁿ: a", "50", "mm/hⁿ",
       "dato di progetto; curva del progetto"},
      {"Esponente n per durate sotto 1 h", "0,5", "", "dato di progetto"},
      {"Dotazione idrica", "250", "l/(ab·g)", "predefinito"},
      {"Formula di resistenza", "Manning", "", "predefinito"},
      {"Coefficiente di resistenza n", "0,013", "s/m^⅓", "predefinito; V. T. Chow"},
      {"Serie di tubazioni", "PVC-U SN8 (SDR 34)", "", "predefinito; EN 1401"},
      {"Velocità massima", "4", "m/s", "predefinito; Circolare Min. LL.PP. n. 11633"},
      {"Pendenza massima", "50", "‰", "dato di progetto"},
      {"Profondità di scavo massima", "—", "m", "predefinito"},
  };
  const auto tabelle = scritta_.documento.Tabelle();
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    bool trovato = false;
    for (const TabellaLetta& tabella : tabelle) {
      // Rows count from 1, and only tables four grid columns wide, the parameter tables, are
      // searched.
      for (std::size_t r = 1; r <= tabella.righe.size() && tabella.griglia.size() == 4; ++r) {
        if (tabella.Testo(r, 1) == caso.nome) {
          trovato = true;
          EXPECT_EQ(tabella.Testo(r, 2), caso.valore);
          EXPECT_EQ(tabella.Testo(r, 3), caso.unita);
          // rfind at position 0 tests that the source starts with the expected text, so more text
          // may follow it.
          EXPECT_EQ(tabella.Testo(r, 4).rfind(caso.fonte, 0), 0u) << tabella.Testo(r, 4);
        }
      }
    }
    EXPECT_TRUE(trovato);
  }
}

// Both halves begin with the reach's name, repeat their two heading rows
// and stand in the landscape section.
TEST_F(RelazioneConSalto, TheReachTableInTwoHalvesInALandscapeSection) {
  const auto tabelle = scritta_.documento.Tabelle();
  const TabellaLetta* portate = TabellaCon(tabelle, "Portata di progetto");
  const TabellaLetta* quote = TabellaCon(tabelle, "Quota di fondo a monte");
  ASSERT_TRUE(portate && quote);
  const QLocale locale = Dati().locale;
  const struct {
    const TabellaLetta* tabella;
    const char* colonna;
    std::optional<double> RisultatoTratto::*campo;
    int decimali;
  } casi[] = {
      {portate, "Portata di progetto", &RisultatoTratto::portataProgetto, 2},
      {portate, "Diametro interno", &RisultatoTratto::diametroInterno, 1},
      {portate, "Grado di riempimento", &RisultatoTratto::riempimento, 1},
      {quote, "Quota di fondo a monte", &RisultatoTratto::quotaFondoMonte, 3},
      {quote, "Salto nel pozzetto di monte", &RisultatoTratto::saltoMonte, 3},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.colonna);
    const TabellaLetta& tabella = *caso.tabella;
    EXPECT_EQ(tabella.Testo(1, 1), "Tratto");
    EXPECT_TRUE(tabella.righe[0].intestazione && tabella.righe[1].intestazione);
    EXPECT_FALSE(tabella.righe[2].intestazione);
    // The table has two heading rows, then one row per reach in the network's order.
    ASSERT_EQ(tabella.righe.size(), 2 + rete_.tratti.size());
    const std::size_t c = Colonna(tabella, caso.colonna);
    ASSERT_GT(c, 0u);
    for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
      EXPECT_EQ(tabella.Testo(3 + t, 1), rete_.tratti[t].nome);
      // A pointer to member picks each case's result field.
      const auto valore = risultati_.tratti[t].*caso.campo;
      // A missing value leaves the cell empty; otherwise the value uses Italian formatting with
      // the case's number of decimals, for example two for a flow.
      EXPECT_EQ(tabella.Testo(3 + t, c),
                valore ? locale.toString(*valore, 'f', caso.decimali).toStdString() : "");
    }
  }
  // Row 4 holds the second reach, which runs from P2 to P3.
  EXPECT_EQ(quote->Testo(4, 2), "P2");
  EXPECT_EQ(quote->Testo(4, 3), "P3");
  EXPECT_EQ(quote->Testo(5, Colonna(*quote, "Esito")), risultati_.tratti[2].Esito());
  const auto sezioni = scritta_.documento.SezioniDeiBlocchi();
  for (std::size_t i = 0; i < scritta_.documento.corpo.size(); ++i) {
    if (const auto* t = std::get_if<TabellaLetta>(&scritta_.documento.corpo[i])) {
      // Each table must lie in the section that suits its width: tables four columns wide in
      // portrait, wider ones in landscape.
      EXPECT_EQ(sezioni[i], t->griglia.size() == 4 ? "portrait" : "landscape");
    }
  }
}

TEST_F(RelazioneConSalto, FlagsInSentencesAndTheProfileAsAPicture) {
  std::vector<std::string> frasi;
  std::string immagine;
  std::string sezioneImmagine;
  const auto sezioni = scritta_.documento.SezioniDeiBlocchi();
  for (std::size_t i = 0; i < scritta_.documento.corpo.size(); ++i) {
    if (const auto* p = std::get_if<ParagrafoLetto>(&scritta_.documento.corpo[i])) {
      // Sentences about reaches begin with "Tratto ". The picture's relationship id is resolved to
      // its target in the package, and the section of its paragraph is noted.
      if (p->Testo().rfind("Tratto ", 0) == 0) {
        frasi.push_back(p->Testo());
      }
      if (!p->immagine.empty()) {
        immagine = scritta_.documento.relazioni.at(p->immagine);
        sezioneImmagine = sezioni[i];
      }
    }
  }
  std::size_t attese = 0;
  for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
    const RisultatoTratto& r = risultati_.tratti[t];
    if (r.segnalazioni.empty()) {
      continue;
    }
    // Sentences come in reach order and only for reaches with flags, so the count of expected
    // sentences indexes them. Each must open with the name, the ends and the outcome, then explain
    // every flag.
    ASSERT_LT(attese, frasi.size());
    const std::string& frase = frasi[attese++];
    EXPECT_EQ(
        frase.rfind("Tratto " + rete_.tratti[t].nome + ", da " + rete_.tratti[t].pozzettoMonte +
                        " a " + rete_.tratti[t].pozzettoValle + " (" + r.Esito() + "):",
                    0),
        0u)
        << frase;
    for (Segnalazione s : r.segnalazioni) {
      EXPECT_NE(frase.find(SpiegazioneSegnalazione(s)), std::string::npos) << frase;
    }
  }
  EXPECT_GT(attese, 0u) << "the small network has flags to tell";
  EXPECT_EQ(frasi.size(), attese);

  ASSERT_EQ(immagine, "media/immagine1.png");
  EXPECT_EQ(sezioneImmagine, "landscape");
  const std::string png = LeggiParte(scritta_.percorso, "word/media/immagine1.png");
  QImage letta;
  ASSERT_TRUE(letta.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                 static_cast<int>(png.size()), "PNG"));
  // The picture must have the proportions of A3 landscape, 420/297 ≈ 1.414.
  EXPECT_NEAR(static_cast<double>(letta.width()) / letta.height(), 420.0 / 297, 0.01)
      << "the A3 sheet of the main path";
}

TEST(RelazioneRete, ParametersThatDoNotReadAreSaidAndTheReachesListed) {
  Rete rete = ReteConSalto();
  rete.parametri["formula"] = "Chezy";
  Scritta scritta;
  Scrivi(rete, scritta);
  bool detto = false;
  std::size_t nonCalcolati = 0;
  for (const ParagrafoLetto& p : scritta.documento.Paragrafi()) {
    // The notice must open a paragraph, and each paragraph with a reach's note counts once, since
    // the bool adds 1.
    detto = detto || p.Testo().rfind("I parametri non si leggono: ", 0) == 0;
    nonCalcolati += p.Testo().find("(non calcolato: ") != std::string::npos;
  }
  EXPECT_TRUE(detto);
  EXPECT_EQ(nonCalcolati, rete.tratti.size());
}

TEST(RelazioneRete, AFileThatCannotBeWrittenSaysSo) {
  Cartella cartella;
  const fs::path percorso = cartella / "manca" / "relazione.docx";
  const Rete rete = ReteConSalto();
  const std::string errore = ScriviRelazioneRete(rete, ProgettaRete(rete), Dati(), percorso);
  EXPECT_NE(errore.find(percorso.string()), std::string::npos) << errore;
  EXPECT_FALSE(fs::exists(percorso));
}

std::vector<std::string> Pagine(const std::string& testo) {
  // pdftotext separates pages with form feeds. There is always at least one page, and a trailing
  // form feed adds an empty one.
  std::vector<std::string> pagine(1);
  for (char c : testo) {
    if (c == '\f') {
      pagine.emplace_back();
    } else {
      pagine.back() += c;
    }
  }
  return pagine;
}

// LibreOffice lays out the report of 60 reaches: the flows and pipes run
// over two pages, the levels fill a third, and every page that holds reach
// rows shows the heading rows first.
TEST(RelazioneRete, LibreOfficeRepeatsTheHeadingRowsOnEveryPage) {
  OpzioniReteGenerata opzioni;
  opzioni.tratti = 60;
  const Rete rete = GeneraRete(opzioni);
  Scritta scritta;
  Scrivi(rete, scritta);
  Cartella uscita, profilo;
  // A fresh profile folder gives LibreOffice its own user installation. Success is judged by the
  // PDF file existing, not by Esegui's result.
  Esegui("soffice", {"-env:UserInstallation=file://" + profilo.Percorso().string(), "--headless",
                     "--convert-to", "pdf", "--outdir", uscita.Percorso().string(),
                     scritta.percorso.string()});
  const fs::path pdf = uscita / "relazione.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << "LibreOffice did not convert the report";
  const std::vector<std::string> pagine =
      Pagine(Esegui("pdftotext", {"-layout", pdf.string(), "-"}));
  // A reach row starts, after any spaces, with T and digits followed by a space.
  const std::regex rigaTratto(R"(^\s*T[0-9]+\s)");
  int pagineConTratti = 0;
  for (std::size_t n = 0; n < pagine.size(); ++n) {
    std::istringstream righe(pagine[n]);
    bool intestazione = false;
    for (std::string riga; std::getline(righe, riga);) {
      intestazione = intestazione || riga.find("Tratto") != std::string::npos;
      // A page's first reach row needs a line containing "Tratto" at or before it on the same
      // page. Lines containing "Tratto " are not taken as reach rows, and only the first reach row
      // of each page is checked.
      if (std::regex_search(riga, rigaTratto) && riga.find("Tratto ") == std::string::npos) {
        ++pagineConTratti;
        EXPECT_TRUE(intestazione) << "page " << n + 1 << " starts with a reach:\n" << pagine[n];
        break;
      }
    }
  }
  EXPECT_GE(pagineConTratti, 3) << "the flows and pipes over two pages, the levels on a third";
}

}  // namespace
