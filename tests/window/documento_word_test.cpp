// "Documento Word" from the window, with the tests' word processor, which
// takes the document and shows nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../report/lettura_dotx.h"
#include "calc/colonne.h"
#include "calc/variabili_pubbliche.h"
#include "videoscrittura_di_prova.h"
#include "window/form_principale.h"

namespace fs = std::filesystem;

namespace {

class DocumentoWordDallaFinestra : public testing::Test {
 protected:
  void SetUp() override {
    AzzeraStato();
    form = std::make_unique<FormPrincipale>();
    form->show();
  }

  void Sostituisci(QLineEdit* casella, const char* testo) {
    QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(casella, testo);
  }

  static DocumentoLetto Clicca(FormPrincipale& form) { return CliccaDocumentoWord(form); }

  std::unique_ptr<FormPrincipale> form;
};

TEST_F(DocumentoWordDallaFinestra, FileNameDefaultAndOneDocumentPerClickOfTheLastTable) {
  QTest::keyClick(form->Text5, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form->Text5, Qt::Key_Delete);
  Clicca(*form);
  EXPECT_EQ(form->Text5->text(), "INGLESE");
  EXPECT_EQ(Stato().NomeFile, "INGLESE");

  Sostituisci(form->Text5, "  ");
  Clicca(*form);
  EXPECT_EQ(form->Text5->text(), "  ") << "blanks are not empty";
  EXPECT_EQ(Stato().NomeFile, "  ");

  // Invalid input blanks the grid but the report keeps the last table.
  Sostituisci(form->Text2, "x");
  const std::vector<TabellaLetta> tabelle = Clicca(*form).Tabelle();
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

// The heading lines name the pipe of the table below them: after invalid
// input, the inputs of the last table, not those typed since.
TEST_F(DocumentoWordDallaFinestra, HeadingLinesNameThePipeOfTheTableShown) {
  form->Text1->setText("1000");
  Sostituisci(form->Text2, "0.005");
  const int righe = Stato().NumeroPassi + 2;
  ASSERT_EQ(righe, 12);
  form->Text1->setText("0");  // emptied: no table
  ASSERT_EQ(form->Text1->text(), "");
  ASSERT_EQ(Stato().Diametro, 0);
  const DocumentoLetto documento = Clicca(*form);
  const std::vector<ParagrafoLetto> paragrafi = documento.Paragrafi();
  ASSERT_GE(paragrafi.size(), 3u);
  EXPECT_EQ(paragrafi[0].Testo(), "TUBAZIONE CIRCOLARE Ø mm  1,000");
  EXPECT_EQ(paragrafi[1].Testo(), "COEFF. DI SCABREZZA SECONDO BAZIN =  0.18");
  EXPECT_EQ(paragrafi[2].Testo(), "PENDENZA m/m  0.0050");
  ASSERT_EQ(documento.Tabelle().size(), 3u);
  EXPECT_EQ(documento.Tabelle()[0].righe.size(), static_cast<std::size_t>(righe))
      << "the 1000 mm table";
}

}  // namespace
