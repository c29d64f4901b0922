// "Documento Word" from the window, with a word processor that takes the
// document and shows nothing (/bin/true standing as soffice).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../report/lettura_dotx.h"
#include "calc/colonne.h"
#include "calc/variabili_pubbliche.h"
#include "window/form_principale.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Documenti(const QString& cartella) {
  std::vector<fs::path> documenti;
  for (const auto& voce : fs::recursive_directory_iterator(cartella.toStdString())) {
    if (voce.path().extension() == ".dotx") {
      documenti.push_back(voce.path());
    }
  }
  std::sort(documenti.begin(), documenti.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) < fs::last_write_time(b);
  });
  return documenti;
}

TEST(DocumentoWordDallaFinestra, FileNameDefaultAndOneDocumentPerClickOfTheLastTable) {
  // The word processor is found once per run, at the first click.
  QTemporaryDir programmi;
  QTemporaryDir temporanea;
  fs::create_symlink("/bin/true", programmi.filePath("soffice").toStdString());
  setenv("PATH", programmi.path().toLocal8Bit().constData(), 1);
  setenv("TMPDIR", temporanea.path().toLocal8Bit().constData(), 1);

  AzzeraStato();
  FormPrincipale form;
  form.show();
  QTest::keyClick(form.Text5, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form.Text5, Qt::Key_Delete);
  QTest::mouseClick(form.Command3, Qt::LeftButton);
  EXPECT_EQ(form.Text5->text(), "INGLESE");
  EXPECT_EQ(Stato().NomeFile, "INGLESE");
  ASSERT_EQ(Documenti(temporanea.path()).size(), 1u);

  QTest::keyClick(form.Text5, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form.Text5, "  ");
  QTest::mouseClick(form.Command3, Qt::LeftButton);
  EXPECT_EQ(form.Text5->text(), "  ") << "blanks are not empty";
  EXPECT_EQ(Stato().NomeFile, "  ");
  ASSERT_EQ(Documenti(temporanea.path()).size(), 2u);

  // Invalid input blanks the grid but the report keeps the last table.
  QTest::keyClick(form.Text2, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form.Text2, "x");
  QTest::mouseClick(form.Command3, Qt::LeftButton);
  const std::vector<fs::path> documenti = Documenti(temporanea.path());
  ASSERT_EQ(documenti.size(), 3u);
  const std::vector<TabellaLetta> tabelle = LeggiDotx(documenti.back()).Tabelle();
  ASSERT_EQ(tabelle.size(), 3u);
  ASSERT_EQ(tabelle[0].righe.size(), 4u) << "the start-up table: 2 steps";
  const Separatori separatori{".", ","};
  for (int colonna = 1; colonna <= 6; ++colonna) {
    EXPECT_EQ(tabelle[0].Testo(3, colonna), TestoValore(colonna, 1, separatori));
    EXPECT_EQ(tabelle[0].Testo(4, colonna), TestoValore(colonna, 2, separatori));
  }
  EXPECT_EQ(tabelle[0].Testo(3, 1), "10.0");
  EXPECT_EQ(tabelle[1].Testo(3, 1), "16.2");
  EXPECT_EQ(tabelle[2].Testo(3, 1), "19.0");
}

}  // namespace
