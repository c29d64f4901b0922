// "Quote terreno da DTM…" in the network window, on terrain models written
// by the test: the levels and the ground along the reaches in one undo
// step, what could not be sampled among the messages, a raster that does
// not read refused whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <cmath>
#include <map>

#include "calc/valore_numerico.h"
#include "dati_gis.h"
#include "guida_finestra.h"
#include "network_window/dialogo_dtm.h"
#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/modello_foglio.h"
#include "network_window/tabella_rete.h"

namespace {

// Column 3 of a Pozzetti row holds the ground level as the user typed it.
constexpr int kColonnaQuota = 3;  // in Pozzetti

// A plane, which bilinear sampling gives back exactly.
double Piano(double x, double y) {
  // Being linear in x and y, the plane is reproduced exactly by bilinear sampling: at P2 (80, 0)
  // it gives 100.8, at P3 (80, -60) it gives 99.6.
  return 100 + 0.01 * x + 0.02 * y;
}

// Over P1, P2 and P3 of the test network and the reaches between them; P4,
// at x = 140, lies beyond it, and so does the end of T3.
const GrigliaDtm kGriglia{-10, 10, 1, 120, 80};

class DtmFinestra : public ::testing::Test {
 protected:
  // The sheet gets EPSG 32632, the system ScriviDtm writes, and the window must be active before
  // any keyboard shortcut reaches it.
  void SetUp() override {
    raster_ = cartella_.filePath("dtm.tif");
    ScriviDtm(raster_.toStdString(), kGriglia, Piano);
    finestra_ = new FinestraRete;
    finestra_->show();
    FoglioRete foglio = FoglioDiProva();
    foglio.epsg = "32632";
    finestra_->Documento().Sostituisci(foglio);
    finestra_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra_));
  }
  // Marks the undo stack clean before closing, so the window closes as unmodified.
  void TearDown() override {
    finestra_->Documento().Pila()->setClean();
    finestra_->close();
    QApplication::processEvents();
  }

  const FoglioRete& Foglio() const { return finestra_->Documento().Foglio(); }
  double Quota(int pozzetto) const {
    return LeggiNumero(Foglio().pozzetti[pozzetto][kColonnaQuota]).valore;
  }
  // The number shown in the ground column of a reach, which the test compares with how many ground
  // points that reach has.
  int Mostrati(int tratto) const {
    const ModelloFoglio* modello = finestra_->Documento().Modello(TabellaFoglio::Tratti);
    return modello->index(tratto, modello->ColonnaTerreno()).data().toInt();
  }
  bool Messaggio(const QString& parola) const {
    return !finestra_->Messaggi()->findItems(parola, Qt::MatchContains).isEmpty();
  }

  QTemporaryDir cartella_;
  QString raster_;
  FinestraRete* finestra_;
};

// T1 runs 80 m from P1 to P2 and T2 60 m between P2 and P3, so sampling every whole metre strictly
// inside gives 79 and 59 points; T3 ends at P4, off the raster, so it gets none and is named among
// the messages with P4.
TEST_F(DtmFinestra, ReplacingAllGivesThePlaneAtTheManholesAndAlongTheReachesInOneStep) {
  const FoglioRete prima = Foglio();
  ASSERT_TRUE(finestra_->QuoteTerrenoDaDtm(raster_, true));
  EXPECT_NEAR(Quota(0), Piano(0, 0), 1e-9);
  EXPECT_NEAR(Quota(1), Piano(80, 0), 1e-9);
  EXPECT_NEAR(Quota(2), Piano(80, -60), 1e-9);
  EXPECT_EQ(Foglio().pozzetti[3][kColonnaQuota], "100.1") << "outside: kept";
  // Every metre strictly inside each reach, the ground of the plane there.
  std::map<std::string, int> righe;
  for (const PuntoTerreno& punto : Foglio().terreno) {
    ++righe[punto.tratto];
    // T2's chainage is measured from (80, -60): at 20 m the point is (80, -40) and the plane gives
    // 100 + 0.8 - 0.8 = 100.0.
    const double x = punto.tratto == "T1" ? punto.progressiva : 80;
    const double y = punto.tratto == "T1" ? 0 : -60 + punto.progressiva;
    EXPECT_NEAR(punto.quota, Piano(x, y), 1e-9) << punto.tratto << " at " << punto.progressiva;
  }
  EXPECT_EQ(righe, (std::map<std::string, int>{{"T1", 79}, {"T2", 59}}));
  EXPECT_EQ(Mostrati(0), 79);
  EXPECT_EQ(Mostrati(1), 59);
  EXPECT_EQ(Mostrati(2), 0);
  EXPECT_TRUE(Messaggio("P4"));
  EXPECT_TRUE(Messaggio("T3"));
  EXPECT_FALSE(Messaggio("P1"));
  // Levels and ground points land in a single undo step, so one Ctrl+Z restores the whole sheet.
  EXPECT_EQ(finestra_->Documento().Pila()->count(), 1);
  EXPECT_TRUE(finestra_->isWindowModified());
  const FoglioRete dopo = Foglio();
  Tasto(finestra_->TabellaTratti(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Foglio(), prima);
  EXPECT_EQ(Mostrati(0), 0);
  Tasto(finestra_->TabellaTratti(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Foglio(), dopo);
  // The same model again changes nothing: no step to undo.
  ASSERT_TRUE(finestra_->QuoteTerrenoDaDtm(raster_, true));
  EXPECT_EQ(finestra_->Documento().Pila()->count(), 1);
}

// P1 emptied gets the plane; P2 keeps its 100.6 where the plane gives 100.8; the unreadable
// "cento" counts as filled and is left alone.
TEST_F(DtmFinestra, ByDefaultOnlyEmptyLevelsAreFilled) {
  DigitaCella(finestra_->TabellaPozzetti(), 0, kColonnaQuota, "");
  DigitaCella(finestra_->TabellaPozzetti(), 2, kColonnaQuota, "cento");  // for the user to mend
  const FoglioRete prima = Foglio();
  ASSERT_TRUE(finestra_->QuoteTerrenoDaDtm(raster_, false));
  EXPECT_NEAR(Quota(0), Piano(0, 0), 1e-9);
  EXPECT_EQ(Foglio().pozzetti[1][kColonnaQuota], "100.6");
  EXPECT_EQ(Foglio().pozzetti[2][kColonnaQuota], "cento");
  EXPECT_EQ(Mostrati(0), 79) << "the ground along the reaches is sampled all the same";
  EXPECT_FALSE(Messaggio("P4")) << "its level would not have changed";
  Tasto(finestra_->TabellaTratti(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Foglio(), prima);
}

TEST_F(DtmFinestra, ARasterThatDoesNotReadChangesNothing) {
  QFile finto(cartella_.filePath("finto.tif"));
  ASSERT_TRUE(finto.open(QIODevice::WriteOnly));
  finto.write("non è un raster");
  finto.close();
  // Both a file that is not a raster and a path with no file must be refused before anything
  // changes.
  for (const QString& percorso : {finto.fileName(), cartella_.filePath("manca.tif")}) {
    const FoglioRete prima = Foglio();
    QString messaggio;
    // Armed before the call, so the error box raised inside it is answered, and its text ends up
    // in messaggio.
    Rispondi("OK", &messaggio);
    EXPECT_FALSE(finestra_->QuoteTerrenoDaDtm(percorso, true));
    EXPECT_TRUE(messaggio.startsWith("Impossibile leggere il modello del terreno"))
        << messaggio.toStdString();
    EXPECT_EQ(Foglio(), prima);
    // No step is pushed when the raster cannot be read.
    EXPECT_EQ(finestra_->Documento().Pila()->count(), 0);
  }
}

// The saved project is reopened from a copy in a second window, which must show the same ground
// points and the same count of 79 for T1.
TEST_F(DtmFinestra, TheGroundIsSavedWithTheProjectAndOpensAgain) {
  ASSERT_TRUE(finestra_->QuoteTerrenoDaDtm(raster_, true));
  const QString percorso = cartella_.filePath("rete.gpkg");
  ASSERT_TRUE(finestra_->SalvaCome(percorso));
  ASSERT_TRUE(QFile::copy(percorso, cartella_.filePath("copia.gpkg")));
  auto* altra = new FinestraRete;
  ASSERT_TRUE(altra->ApriProgetto(cartella_.filePath("copia.gpkg")));
  EXPECT_EQ(altra->Documento().Foglio().terreno, Foglio().terreno);
  const ModelloFoglio* modello = altra->Documento().Modello(TabellaFoglio::Tratti);
  EXPECT_EQ(modello->index(0, modello->ColonnaTerreno()).data().toInt(), 79);
  altra->close();
}

TEST_F(DtmFinestra, TheEditMenuAsksForTheRasterAndTheChoice) {
  QAction* voce = nullptr;
  for (QAction* azione : finestra_->findChildren<QAction*>()) {
    if (azione->text().remove('&') == "Quote terreno da DTM…") {
      voce = azione;
    }
  }
  ASSERT_NE(voce, nullptr);
  // The zero-delay timer runs once the dialog is up, since trigger() returns only after the dialog
  // has been closed.
  QTimer::singleShot(0, [this] {
    auto* dialogo = qobject_cast<DialogoDtm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    EXPECT_FALSE(dialogo->CasellaSostituisci()->isChecked()) << "only empty levels, by default";
    QPushButton* ok = dialogo->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled()) << "no raster yet";
    QTest::keyClicks(dialogo->CampoRaster(), raster_);
    dialogo->CasellaSostituisci()->setChecked(true);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  voce->trigger();
  // The box was ticked, so P2's existing level is replaced by the plane's 100.8.
  EXPECT_NEAR(Quota(1), Piano(80, 0), 1e-9);
  EXPECT_EQ(finestra_->Documento().Pila()->count(), 1);
}

}  // namespace
