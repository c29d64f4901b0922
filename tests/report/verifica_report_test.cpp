// The design check in the report and in the files: after the three tables,
// its title and a table of label and value, the same rows the panel shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "banco_report.h"
#include "calc/righe_progetto.h"
#include "calc/tabella.h"
#include "calc/variabili_pubbliche.h"
#include "lettura_dotx.h"
#include "report/tabella_testo.h"

namespace {

// A computed table and, for it, the check of a design discharge.
void CalcolaConProgetto(Formula formula, double coefficiente, double portata) {
  CalcolaStato(300, 20);
  VariabiliPubbliche& v = Stato();
  v.Formula = formula;
  v.CoeffBazin = coefficiente;
  CalcolaTabella([] {});
  DatiVerifica dati{formula, coefficiente, v.Diametro, v.Pendenza, portata};
  v.ProgettoCalcolato = CalcolaProgetto(dati, 3);
  ASSERT_TRUE(v.ProgettoCalcolato);
}

DocumentoLetto Report(const Separatori& separatori) {
  BancoReport banco;
  EXPECT_EQ(banco.Esegui(separatori), "");
  return LeggiDotx(banco.Documenti().at(0));
}

TEST(VerificaReport, TheCheckFollowsTheTablesAsRowsOfLabelAndValue) {
  const struct {
    const char* nome;
    Formula formula;
    double coefficiente, portata;
    const char* legge;  // the heading's second line
    std::size_t righe;
    bool nota;
  } casi[] = {
      {"Bazin within the pipe", Formula::Bazin, 0.18, 40,
       "COEFF. DI SCABREZZA SECONDO BAZIN =  0,18", 22, false},
      {"Manning above the full section", Formula::Manning, 0.013, 100,
       "COEFF. DI SCABREZZA SECONDO MANNING =  0,0130", 22, true},
      {"Kutter insufficient", Formula::Kutter, 0.27, 500,
       "COEFF. DI SCABREZZA SECONDO KUTTER =  0,270", 13, false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    CalcolaConProgetto(c.formula, c.coefficiente, c.portata);
    const DocumentoLetto documento = Report(kItaliano);
    const std::vector<ParagrafoLetto> paragrafi = documento.Paragrafi();
    ASSERT_GE(paragrafi.size(), 2u);
    EXPECT_EQ(paragrafi[1].Testo(), c.legge);
    const std::vector<TabellaLetta> tabelle = documento.Tabelle();
    ASSERT_EQ(tabelle.size(), 4u);
    const TabellaLetta& verifica = tabelle[3];
    const std::vector<RigaProgetto> attese = RigheProgetto(*Stato().ProgettoCalcolato, kItaliano);
    ASSERT_EQ(verifica.righe.size(), c.righe);
    ASSERT_EQ(attese.size(), c.righe);
    for (std::size_t r = 0; r < attese.size(); ++r) {
      EXPECT_EQ(verifica.Testo(r + 1, 1), attese[r].etichetta);
      EXPECT_EQ(verifica.Testo(r + 1, 2), attese[r].Testo(kItaliano));
      EXPECT_FALSE(verifica.righe[r].intestazione);
    }
    // As wide as the value tables, in their body font.
    EXPECT_EQ(verifica.griglia.size(), 2u);
    EXPECT_NEAR(verifica.griglia[0] + verifica.griglia[1], 6 * tabelle[0].griglia[0], 3)
        << "the same width, but for the rounding to twips";
    EXPECT_NEAR(verifica.griglia[0], 2 * verifica.griglia[1], 2) << "two thirds for the label";
    EXPECT_EQ(verifica.righe[0].celle[0].paragrafi[0].frammenti[0].carattere, "Courier new");
    // Its title stands just above it, and the note, when due, just below.
    bool titolo = false;
    bool nota = false;
    for (std::size_t i = 0; i < documento.corpo.size(); ++i) {
      if (const auto* p = std::get_if<ParagrafoLetto>(&documento.corpo[i])) {
        titolo = titolo || (p->Testo() == "Verifica con portata di progetto:" &&
                            i + 1 < documento.corpo.size() &&
                            std::holds_alternative<TabellaLetta>(documento.corpo[i + 1]));
        nota = nota || p->Testo().rfind("Nota: la portata di progetto supera", 0) == 0;
      }
    }
    EXPECT_TRUE(titolo);
    EXPECT_EQ(nota, c.nota);
  }
}

TEST(VerificaReport, WithoutADesignDischargeTheReportHasItsThreeTables) {
  CalcolaStato(300, 20);
  Stato().ProgettoCalcolato.reset();
  EXPECT_EQ(Report(kInglese).Tabelle().size(), 3u);
}

// The text file writes the rows by the masks, the CSV its numbers in full.
TEST(VerificaReport, TheFilesCarryTheSameRows) {
  CalcolaConProgetto(Formula::Manning, 0.013, 40);
  const Progetto& progetto = *Stato().ProgettoCalcolato;
  const std::string testo = TabellaTesto(kItaliano);
  const std::string csv = TabellaCsv(kItaliano);
  const std::size_t inizio = testo.find("Verifica con portata di progetto:\n");
  ASSERT_NE(inizio, std::string::npos);
  EXPECT_GT(inizio, testo.find("massima portata")) << "after the table";
  for (const RigaProgetto& riga : RigheProgetto(progetto, kItaliano)) {
    SCOPED_TRACE(riga.etichetta);
    const std::size_t linea = testo.find("\n" + riga.etichetta, inizio);
    ASSERT_NE(linea, std::string::npos);
    const std::string resto = testo.substr(linea + 1, testo.find('\n', linea + 1) - linea - 1);
    EXPECT_EQ(resto.substr(resto.size() - riga.Testo(kItaliano).size()), riga.Testo(kItaliano));
    EXPECT_NE(csv.find("\n" + riga.etichetta + ";"), std::string::npos);
  }
  // The normal depth in the CSV, in full: 15 digits, read back as computed.
  const double altezza = progetto.verifica.moto->altezza * 100;
  const std::size_t campo = csv.find("Altezza di moto uniforme (cm);");
  ASSERT_NE(campo, std::string::npos);
  std::string numero = csv.substr(campo + 30, csv.find('\n', campo) - campo - 30);
  std::replace(numero.begin(), numero.end(), ',', '.');
  EXPECT_NEAR(std::stod(numero), altezza, altezza * 1e-14);
}

}  // namespace
