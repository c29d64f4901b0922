#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "attese_report.h"
#include "banco_report.h"
#include "calc/colonne.h"
#include "calc/variabili_pubbliche.h"
#include "lettura_dotx.h"
#include "report/operazioni_word.h"

namespace {

using word::Operazione;

// Counts every call; makes the n-th call of one operation fail (never, for
// occorrenza 0).
struct Contatore {
  explicit Contatore(Operazione op = Operazione::Attach, int n = 0)
      : operazione(op), occorrenza(n) {}

  Operazione operazione;
  int occorrenza;
  int viste = 0;
  std::vector<Operazione> chiamate;

  word::Guasto Guasto() {
    return [this](Operazione op) {
      chiamate.push_back(op);
      return op == operazione && ++viste == occorrenza;
    };
  }
};

std::string TestoCorpo(const DocumentoLetto& documento) {
  std::string testo;
  for (const ParagrafoLetto& paragrafo : documento.Paragrafi()) {
    testo += paragrafo.Testo() + "\n";
  }
  return testo;
}

struct CasoGuasto {
  const char* nome;
  Operazione operazione;
  int occorrenza;
  std::function<void(const DocumentoLetto&, int n)> verifica;
};

// One failed call: its step is lost, the steps depending on it too, the rest
// of the report is whole; never a message.
TEST(GuastiReport, AFailedCallLosesItsStepAndWhatDependsOnIt) {
  const CasoGuasto casi[] = {
      {"creating table 2: its cells go nowhere; table 3 and the formatting still come",
       Operazione::TablesAdd, 2,
       [](const DocumentoLetto& d, int n) {
         const auto tabelle = d.Tabelle();
         ASSERT_EQ(tabelle.size(), 2u);
         EXPECT_EQ(tabelle[0].righe.size(), static_cast<std::size_t>(n) + 2);
         ASSERT_EQ(tabelle[1].righe.size(), 3u);
         AttendiValori(tabelle[1], 3, n + 2, kItaliano);
         AttendiIntestazioni(tabelle[0]);
         AttendiIntestazioni(tabelle[1]);
         EXPECT_NE(TestoCorpo(d).find("Massima velocità:\n\nMassima portata:\n"),
                   std::string::npos);
       }},
      {"typing heading line 1", Operazione::TypeText, 1,
       [](const DocumentoLetto& d, int) {
         EXPECT_EQ(TestoCorpo(d).find("TUBAZIONE"), std::string::npos);
         EXPECT_EQ(d.Paragrafi().at(0).Testo(), "COEFF. DI SCABREZZA SECONDO BAZIN =  0,16");
         EXPECT_EQ(d.Tabelle().size(), 3u);
       }},
      {"writing the first data cell", Operazione::InsertAfter, 13,
       [](const DocumentoLetto& d, int) {
         const TabellaLetta tabella = d.Tabelle().at(0);
         EXPECT_EQ(tabella.Testo(3, 1), "");
         EXPECT_EQ(tabella.Testo(3, 2), TestoValore(2, 1, kItaliano));
         AttendiValori(tabella, 4, 2, kItaliano);
       }},
      {"selecting row 1 of table 3: that row alone stays unformatted", Operazione::RowSelect, 5,
       [](const DocumentoLetto& d, int) {
         const auto tabelle = d.Tabelle();
         ASSERT_EQ(tabelle.size(), 3u);
         AttendiIntestazioni(tabelle[1]);
         EXPECT_FALSE(tabelle[2].righe[0].intestazione);
         EXPECT_TRUE(tabelle[2].righe[1].intestazione);
         AttendiCarattere(tabelle[2].righe[0].celle[0].paragrafi[0], "Courier new", 10);
         AttendiCarattere(tabelle[2].righe[1].celle[0].paragrafi[0], "Arial", 7);
       }},
      {"the unit conversion for column 1 of table 1: only that width is lost",
       Operazione::CentimetersToPoints, 1,
       [](const DocumentoLetto& d, int) {
         const auto tabelle = d.Tabelle();
         // A sixth of the 17 cm between the margins, as the table was made.
         const std::vector<int> attesa = {1606, 1417, 1417, 1417, 1417, 1417};
         EXPECT_EQ(tabelle.at(0).griglia, attesa);
         AttendiForma(tabelle.at(1));
         AttendiForma(tabelle.at(2));
       }},
      {"the typing font: the template's stays, the heading rows still change", Operazione::FontName,
       1,
       [](const DocumentoLetto& d, int) {
         AttendiCarattere(d.Paragrafi().at(0), "Times New Roman", 10);
         const TabellaLetta tabella = d.Tabelle().at(2);
         EXPECT_TRUE(tabella.righe[1].intestazione);
         AttendiCarattere(tabella.righe[1].celle[0].paragrafi[0], "Arial", 7);
         AttendiCarattere(tabella.righe[2].celle[0].paragrafi[0], "Times New Roman", 10);
       }},
  };
  for (const CasoGuasto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    CalcolaStato(200, 100);
    const int n = Stato().NumeroPassi;
    BancoReport banco;
    Contatore contatore(caso.operazione, caso.occorrenza);
    banco.sessione().ImpostaGuasto(contatore.Guasto());
    EXPECT_TRUE(banco.Esegui().empty());
    ASSERT_EQ(contatore.viste, std::max(contatore.viste, caso.occorrenza)) << "call never made";
    ASSERT_EQ(banco.Documenti().size(), 1u);
    caso.verifica(LeggiDotx(banco.Documenti()[0]), n);
    EXPECT_EQ(Stato().Riga, 7);
    EXPECT_EQ(Stato().RigaTabella, 3);
  }
}

// No word processor at all: one message naming what is missing, no
// document, and not one call after the attempt to start one.
TEST(GuastiReport, UnreachableWordProcessorGivesOneMessageAndNothingElse) {
  CalcolaStato(200, 100);
  BancoReport banco(Programmi{});
  Contatore contatore;
  banco.sessione().ImpostaGuasto(contatore.Guasto());
  const std::vector<std::string> messaggi = banco.Esegui();
  ASSERT_EQ(messaggi.size(), 1u);
  EXPECT_NE(messaggi[0].find("LibreOffice (soffice)"), std::string::npos) << messaggi[0];
  EXPECT_EQ(contatore.chiamate, (std::vector{Operazione::Attach, Operazione::Create}));
  EXPECT_TRUE(banco.Documenti().empty());
  EXPECT_EQ(Stato().RigaTabella, 0);
}

// Without a new document there is nothing to write into: the report is
// silent, and the next one is whole.
TEST(GuastiReport, AfterAReportWithoutDocumentTheNextIsWhole) {
  CalcolaStato(200, 100);
  BancoReport banco;
  Contatore contatore(Operazione::DocumentsAdd, 1);
  banco.sessione().ImpostaGuasto(contatore.Guasto());
  EXPECT_TRUE(banco.Esegui().empty());
  EXPECT_TRUE(banco.Documenti().empty());
  EXPECT_TRUE(banco.Esegui().empty());
  ASSERT_EQ(banco.Documenti().size(), 1u);
  const auto tabelle = LeggiDotx(banco.Documenti()[0]).Tabelle();
  ASSERT_EQ(tabelle.size(), 3u);
  AttendiValori(tabelle[2], 3, Stato().NumeroPassi + 2, kItaliano);
}

// States no computation leaves, yet the report meets them: the faulty step
// is skipped, the rest comes.
TEST(GuastiReport, StatesOutOfRangeSkipOnlyTheirSteps) {
  const struct {
    const char* nome;
    std::function<void(VariabiliPubbliche&)> prepara;
    std::function<void(const DocumentoLetto&)> verifica;
  } casi[] = {
      {"a diameter beyond the double range",
       [](VariabiliPubbliche& v) { v.Diametro = std::numeric_limits<double>::infinity(); },
       [](const DocumentoLetto& d) {
         EXPECT_EQ(d.Paragrafi().at(0).Testo(), "COEFF. DI SCABREZZA SECONDO BAZIN =  0,16");
         EXPECT_EQ(d.Tabelle().size(), 3u);
       }},
      {"no slope", [](VariabiliPubbliche& v) { v.Pendenza = std::nan(""); },
       [](const DocumentoLetto& d) {
         EXPECT_EQ(TestoCorpo(d).find("PENDENZA"), std::string::npos);
         EXPECT_EQ(d.Tabelle().size(), 3u);
       }},
      {"a discharge that overflows its scaling",
       [](VariabiliPubbliche& v) { v.Portata(v.NumeroPassi + 2) = 1e308; },
       [](const DocumentoLetto& d) {
         EXPECT_EQ(d.Tabelle().at(2).Testo(3, 6), "");
         EXPECT_EQ(d.Tabelle().at(2).Testo(3, 5),
                   TestoValore(5, Stato().NumeroPassi + 2, kItaliano));
       }},
      {"the discharge row just past the arrays",
       [](VariabiliPubbliche& v) { v.NumeroPassi = 1004; },
       [](const DocumentoLetto& d) {
         const auto tabelle = d.Tabelle();
         ASSERT_EQ(tabelle.size(), 3u);
         EXPECT_EQ(tabelle[0].righe.size(), 1006u);
         AttendiValori(tabelle[0], 1006, 1004, kItaliano);
         AttendiValori(tabelle[1], 3, 1005, kItaliano);
         for (std::size_t colonna = 1; colonna <= 6; ++colonna) {
           EXPECT_EQ(tabelle[2].Testo(3, colonna), "");
         }
       }},
      {"a step count whose rows overflow 16 bits",
       [](VariabiliPubbliche& v) { v.NumeroPassi = 32767; },
       [](const DocumentoLetto& d) {
         const auto tabelle = d.Tabelle();
         ASSERT_EQ(tabelle.size(), 2u);
         for (const TabellaLetta& tabella : tabelle) {
           AttendiIntestazioni(tabella);
           EXPECT_EQ(tabella.Testo(3, 1), "");
         }
       }},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    CalcolaStato(200, 100);
    caso.prepara(Stato());
    BancoReport banco;
    EXPECT_TRUE(banco.Esegui().empty());
    ASSERT_EQ(banco.Documenti().size(), 1u);
    caso.verifica(LeggiDotx(banco.Documenti()[0]));
    EXPECT_EQ(Stato().Riga, 7);
  }
}

// Every call of a report made to fail in turn: never a crash, never more
// than the one message, no call that a whole report does not make, and a
// document that is still a valid package.
TEST(GuastiReport, EachCallFailingInTurn) {
  CalcolaStato(200, 100);
  Contatore pulito;
  {
    BancoReport banco;
    banco.sessione().ImpostaGuasto(pulito.Guasto());
    ASSERT_TRUE(banco.Esegui().empty());
  }
  const std::vector<Operazione> tutte = pulito.chiamate;
  for (std::size_t i = 0; i < tutte.size(); ++i) {
    const Operazione operazione = tutte[i];
    const int occorrenza = static_cast<int>(
        std::count(tutte.begin(), tutte.begin() + static_cast<long>(i) + 1, operazione));
    SCOPED_TRACE(testing::Message()
                 << "call " << i << ": " << word::NomeOperazione(operazione) << " #" << occorrenza);
    CalcolaStato(200, 100);
    const int rigaCalcolata = Stato().Riga;
    BancoReport banco;
    Contatore contatore(operazione, occorrenza);
    banco.sessione().ImpostaGuasto(contatore.Guasto());
    std::vector<std::string> messaggi;
    ASSERT_NO_THROW(messaggi = banco.Esegui());
    EXPECT_LE(contatore.chiamate.size(), tutte.size());
    const bool nonAvviato = operazione == Operazione::Create;
    EXPECT_EQ(messaggi.size(), nonAvviato ? 1u : 0u);
    EXPECT_EQ(Stato().Riga, nonAvviato ? rigaCalcolata : 7);
    EXPECT_EQ(Stato().RigaTabella, nonAvviato ? 0 : 3);
    const auto documenti = banco.Documenti();
    ASSERT_LE(documenti.size(), 1u);
    if (!documenti.empty()) {
      DocumentoLetto documento;
      ASSERT_NO_THROW(documento = LeggiDotx(documenti[0]));
      EXPECT_LE(documento.Tabelle().size(), 3u);
    }
  }
}

}  // namespace
