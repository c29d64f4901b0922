#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

class FormPrincipale;
struct DocumentoLetto;

// The word processor of the widget tests: /bin/true stands as soffice, alone
// on the search path, and takes the document showing nothing; the documents
// go to a temporary folder of the run. The program finds its word processor
// once per run, so this is set up once for the whole test program.
class VideoscritturaDiProva : public testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
};

// Every report written so far, in the order written.
std::vector<std::filesystem::path> DocumentiScritti();

// One click of "Documento Word": the document it wrote, read back; a failure
// is added when none was written.
DocumentoLetto CliccaDocumentoWord(FormPrincipale& form);
