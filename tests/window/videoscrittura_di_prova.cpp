#include "videoscrittura_di_prova.h"

#include <stdlib.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "../report/lettura_dotx.h"
#include "window/form_principale.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<QTemporaryDir> programmi;
std::unique_ptr<QTemporaryDir> temporanea;

}  // namespace

void VideoscritturaDiProva::SetUp() {
  programmi = std::make_unique<QTemporaryDir>();
  temporanea = std::make_unique<QTemporaryDir>();
  fs::create_symlink("/bin/true", programmi->filePath("soffice").toStdString());
  setenv("PATH", programmi->path().toLocal8Bit().constData(), 1);
  setenv("TMPDIR", temporanea->path().toLocal8Bit().constData(), 1);
}

void VideoscritturaDiProva::TearDown() {
  programmi.reset();
  temporanea.reset();
}

std::vector<fs::path> DocumentiScritti() {
  std::vector<fs::path> documenti;
  for (const auto& voce : fs::recursive_directory_iterator(temporanea->path().toStdString())) {
    if (voce.path().extension() == ".dotx") {
      documenti.push_back(voce.path());
    }
  }
  std::sort(documenti.begin(), documenti.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) < fs::last_write_time(b);
  });
  return documenti;
}

DocumentoLetto CliccaDocumentoWord(FormPrincipale& form) {
  const std::size_t prima = DocumentiScritti().size();
  QTest::mouseClick(form.Command3, Qt::LeftButton);
  const std::vector<fs::path> documenti = DocumentiScritti();
  if (documenti.size() != prima + 1) {
    ADD_FAILURE() << "no new document";
    return {};
  }
  return LeggiDotx(documenti.back());
}
