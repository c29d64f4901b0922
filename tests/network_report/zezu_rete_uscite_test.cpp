// zezu-rete writing the profile and the report, run as a process on a
// project file, without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lettura_dotx.h"
#include "network/geopackage.h"
#include "network/progetto_rete.h"
#include "programmi.h"
#include "rete_profilo.h"

namespace fs = std::filesystem;

namespace {

// codice starts at -1, and ZezuRete returns this default when the process does not finish in time,
// so a run that hangs fails every exit-code check below, which expect 0, 1 or 2.
struct Esito {
  int codice = -1;
  std::string uscita, errori;
};

// Runs the ZEZU_RETE executable with the arguments and gathers its exit code, standard output and
// standard error, read only after it has finished.
Esito ZezuRete(const std::vector<std::string>& argomenti) {
  QStringList lista;
  for (const std::string& a : argomenti) {
    lista << QString::fromStdString(a);
  }
  QProcess processo;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the tool needs none
  // With neither variable set, the outputs have to be produced with no display to connect to.
  ambiente.remove(QStringLiteral("DISPLAY"));
  processo.setProcessEnvironment(ambiente);
  processo.start(QStringLiteral(ZEZU_RETE), lista);
  // False when the process times out after 60 s or does not start; either way the result is an
  // Esito with code -1 and empty streams.
  if (!processo.waitForFinished(60000)) {
    return {};
  }
  return {processo.exitCode(), processo.readAllStandardOutput().toStdString(),
          processo.readAllStandardError().toStdString()};
}

class ZezuReteUscite : public testing::Test {
 protected:
  // Builds the network, designs it and saves both to the GeoPackage; the empty string from
  // SalvaGeoPackage is taken as success, and the file is the first argument of every run.
  void SetUp() override {
    const Rete rete = ReteConSalto();
    ASSERT_EQ(SalvaGeoPackage(rete, ProgettaRete(rete), progetto_.string()), "");
  }
  Cartella cartella_;
  // Initialised after cartella_ because it is declared after it, so the folder exists when the
  // path is built.
  fs::path progetto_ = cartella_ / "via_roma.gpkg";
};

// Without --da the profile follows the path from P1 to P5; from T3 it starts at P3, that reach's
// upstream manhole; from L1 it starts at manhole L1 and joins at P4.
TEST_F(ZezuReteUscite, TheProfileOfTheMainPathOrFromAReach) {
  const struct {
    std::vector<std::string> opzioni;
    const char* titolo;
  } casi[] = {{{}, "PROFILO LONGITUDINALE DA P1 A P5"},
              {{"--da", "T3"}, "PROFILO LONGITUDINALE DA P3 A P5"},
              {{"--da", "L1"}, "PROFILO LONGITUDINALE DA L1 A P5"}};
  for (const auto& caso : casi) {
    // The same PDF path serves every case, so each run overwrites the file left by the previous
    // one.
    const fs::path pdf = cartella_ / "profilo.pdf";
    std::vector<std::string> argomenti{progetto_.string(), "--profilo", pdf.string()};
    argomenti.insert(argomenti.end(), caso.opzioni.begin(), caso.opzioni.end());
    const Esito esito = ZezuRete(argomenti);
    ASSERT_EQ(esito.codice, 0) << esito.errori;
    // Standard output still carries the CSV, with the row of T1 from P1 to P2, when a profile is
    // asked for.
    EXPECT_NE(esito.uscita.find("T1,P1,P2"), std::string::npos) << "the CSV as always";
    const std::string testo = Esegui("pdftotext", {"-layout", pdf.string(), "-"});
    EXPECT_NE(testo.find(caso.titolo), std::string::npos) << testo.substr(0, 300);
    EXPECT_NE(testo.find("Progetto: via_roma"), std::string::npos);
  }
}

// One run writes both files: the document is recognised by the content type of its main part, with
// "via_roma" as its second paragraph, and the DXF by ogrinfo finding features in it.
TEST_F(ZezuReteUscite, TheReportAsADocumentAndTheDxfTogether) {
  const fs::path docx = cartella_ / "relazione.docx";
  const fs::path dxf = cartella_ / "profilo.dxf";
  const Esito esito =
      ZezuRete({progetto_.string(), "--relazione", docx.string(), "--profilo", dxf.string()});
  ASSERT_EQ(esito.codice, 0) << esito.errori;
  const DocumentoLetto documento = LeggiDotx(docx);
  EXPECT_EQ(documento.tipi.at("/word/document.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
  EXPECT_EQ(documento.Paragrafi().at(1).Testo(), "via_roma");
  EXPECT_NE(Esegui("ogrinfo", {"-ro", "-so", "-al", dxf.string()}).find("Feature Count"),
            std::string::npos);
}

// Code 2 marks a request refused before the project is read, code 1 a failure after it was read,
// and only then is the CSV printed, as the last check in the loop requires.
TEST_F(ZezuReteUscite, WrongRequestsAndFilesThatCannotBeWritten) {
  const std::string cartella = cartella_.Percorso().string();
  const struct {
    const char* caso;
    std::vector<std::string> argomenti;
    int codice;
    const char* errore;
  } casi[] = {
      {"--da without a profile", {"--da", "T1"}, 2, "serve anche --profilo"},
      {"a profile as PNG", {"--profilo", cartella + "/p.png"}, 2, ".pdf, .svg o .dxf"},
      {"a report as a template", {"--relazione", cartella + "/r.dotx"}, 2, "file .docx"},
      {"an option without its value", {"--profilo"}, 2, "vuole un valore"},
      {"an option given twice",
       {"--profilo", cartella + "/a.pdf", "--profilo", cartella + "/b.pdf"},
       2,
       "una volta sola"},
      {"an unknown reach",
       {"--profilo", cartella + "/p.pdf", "--da", "T99"},
       1,
       "Il tratto T99 non esiste nella rete."},
      {"a folder that does not exist",
       {"--relazione", cartella + "/manca/r.docx"},
       1,
       "Impossibile scrivere il documento"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.caso);
    std::vector<std::string> argomenti{progetto_.string()};
    argomenti.insert(argomenti.end(), caso.argomenti.begin(), caso.argomenti.end());
    const Esito esito = ZezuRete(argomenti);
    EXPECT_EQ(esito.codice, caso.codice);
    EXPECT_NE(esito.errori.find(caso.errore), std::string::npos) << esito.errori;
    EXPECT_EQ(esito.codice == 1, !esito.uscita.empty()) << "the CSV only when the file was read";
  }
  // None of the requested files may exist afterwards, the PDF asked for with the unknown reach
  // included.
  for (const char* nome : {"p.png", "r.dotx", "a.pdf", "b.pdf", "p.pdf"}) {
    EXPECT_FALSE(fs::exists(cartella_ / nome)) << nome;
  }
}

}  // namespace
