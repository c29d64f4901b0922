#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "attese_report.h"
#include "banco_report.h"
#include "calc/variabili_pubbliche.h"

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::minutes kAttesaLibreOffice{3};

std::string Esegui(const std::string& programma, const std::vector<std::string>& argomenti) {
  const QString trovato =
      QStandardPaths::findExecutable(QString::fromStdString(programma), {"/usr/bin", "/bin"});
  EXPECT_FALSE(trovato.isEmpty()) << programma << " is not installed";
  QStringList lista;
  for (const std::string& argomento : argomenti) {
    lista.append(QString::fromStdString(argomento));
  }
  QProcess processo;
  processo.start(trovato, lista);
  const bool finito = processo.waitForFinished(
      static_cast<int>(std::chrono::milliseconds(kAttesaLibreOffice).count()));
  EXPECT_TRUE(finito && processo.exitCode() == 0) << programma << " failed";
  return processo.readAllStandardOutput().toStdString();
}

std::vector<std::string> RigheNonVuote(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream flusso(testo);
  for (std::string riga; std::getline(flusso, riga);) {
    if (riga.find_first_not_of(" \f") != std::string::npos) {
      righe.push_back(riga);
    }
  }
  return righe;
}

// The words, each found after the one before.
bool InOrdine(const std::string& riga, const std::vector<std::string>& parole) {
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

std::string Pagina(const fs::path& pdf, int pagina) {
  const std::string numero = std::to_string(pagina);
  return Esegui("pdftotext", {"-layout", "-f", numero, "-l", numero, pdf.string(), "-"});
}

// LibreOffice lays out a 100-step report: the depth table runs onto a second
// page, which starts with the table's two heading rows again, and the text
// is set in Courier new and Arial (their metric twins here).
TEST(LibreOffice, HeadingRowsRepeatOnEveryPageOfTheDepthTable) {
  CalcolaStato(100, 1);
  ASSERT_EQ(Stato().NumeroPassi, 100);
  BancoReport banco;
  ASSERT_TRUE(banco.Esegui().empty());
  ASSERT_EQ(banco.Documenti().size(), 1u);
  const fs::path documento = banco.Documenti()[0];
  CartellaProva uscita;
  CartellaProva profilo;
  Esegui("soffice",
         {"-env:UserInstallation=file://" + profilo.percorso().string(), "--headless",
          "--convert-to", "pdf", "--outdir", uscita.percorso().string(), documento.string()});
  const fs::path pdf = uscita.percorso() / documento.filename().replace_extension(".pdf");
  ASSERT_TRUE(fs::exists(pdf));

  for (int pagina = 1; pagina <= 2; ++pagina) {
    SCOPED_TRACE(testing::Message() << "page " << pagina);
    const std::vector<std::string> righe = RigheNonVuote(Pagina(pdf, pagina));
    const std::size_t inizio = pagina == 1 ? 3 : 0;  // page 1 opens with the heading lines
    ASSERT_GT(righe.size(), inizio + 2);
    EXPECT_TRUE(InOrdine(righe[inizio], kTitoli)) << righe[inizio];
    EXPECT_TRUE(InOrdine(righe[inizio + 1], kUnita)) << righe[inizio + 1];
  }
  EXPECT_TRUE(InOrdine(RigheNonVuote(Pagina(pdf, 1)).at(0), {"TUBAZIONE CIRCOLARE Ø mm", "100"}));

  // Every page ends with the footer: the date, then "Pagina N di M" with the
  // numbers the word processor counted.
  const std::string piede = RigheNonVuote(Pagina(pdf, 1)).back();
  const std::size_t di = piede.rfind(" di ");
  ASSERT_NE(di, std::string::npos) << piede;
  const int pagine = std::stoi(piede.substr(di + 4));
  EXPECT_GE(pagine, 2);
  for (int pagina = 1; pagina <= pagine; ++pagina) {
    SCOPED_TRACE(testing::Message() << "footer of page " << pagina);
    const std::string ultima = RigheNonVuote(Pagina(pdf, pagina)).back();
    EXPECT_TRUE(InOrdine(
        ultima, {kDataProva, "Pagina " + std::to_string(pagina) + " di " + std::to_string(pagine)}))
        << ultima;
  }
  const std::string caratteri = Esegui("pdffonts", {pdf.string()});
  EXPECT_NE(caratteri.find("LiberationMono"), std::string::npos) << caratteri;
  EXPECT_NE(caratteri.find("LiberationSans"), std::string::npos) << caratteri;
}

}  // namespace
