// "Importa da GIS…" in the network window, on a network drawn by the test
// with GDAL: the dialog offers the layers and fields of the files chosen,
// and its OK opens the project in a new untitled window, with what was left
// out among its messages; a file that does not read opens nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <map>

#include "calc/valore_numerico.h"
#include "dati_gis.h"
#include "guida_finestra.h"
#include "network_window/dialogo_importa_gis.h"
#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/modello_foglio.h"
#include "network_window/tabella_rete.h"

namespace {

// The test terrain is 100 m at the origin, rising 0.01 per metre in x and 0.02 in y; at (50, 0) it
// gives 100.5.
double Piano(double x, double y) {
  return 100 + 0.01 * x + 0.02 * y;
}

// A line feature with its vertices, the text field NOME, and the numeric fields Area and diam.
ElementoGis Linea(std::vector<std::pair<double, double>> vertici, const char* nome, double area,
                  double diametro) {
  return {std::move(vertici), {{"NOME", nome}}, {{"Area", area}, {"diam", diametro}}};
}

// A point feature with the text field nome and the numeric field QUOTA_TERRENO, in names of a
// different case from the lines' fields.
ElementoGis Punto(double x, double y, const char* nome, double quota) {
  return {{{x, y}}, {{"nome", nome}}, {{"QUOTA_TERRENO", quota}}};
}

// Only visible network windows are counted, and in no guaranteed order.
std::vector<FinestraRete*> FinestreAperte() {
  std::vector<FinestraRete*> finestre;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* f = qobject_cast<FinestraRete*>(w); f != nullptr && f->isVisible()) {
      finestre.push_back(f);
    }
  }
  return finestre;
}

// Marked clean first, so closing does not ask to save.
void Chiudi(FinestraRete* finestra) {
  finestra->Documento().Pila()->setClean();
  finestra->close();
  QApplication::processEvents();
}

class GisFinestra : public ::testing::Test {
 protected:
  void SetUp() override {
    // C1 bends at x = 50; C2 joins it from the side; C3 runs to the outlet.
    ScriviStrato(
        Gpkg(), "collettori", true, 32632,
        {Linea({{0, 0}, {50, 0}, {80, 0}}, "C1", 1.0, 300),
         Linea({{80, -60}, {80, 0}}, "C2", 0.5, 300), Linea({{80, 0}, {140, 0}}, "C3", 0.4, 400)});
    // PA within the tolerance of C1's start; PX far from everything.
    ScriviStrato(
        Gpkg(), "rilievo", false, 32632,
        {Punto(0, 0.05, "PA", 101.2), Punto(80, 0, "PB", 100.6), Punto(140, 0, "PC", 100.1),
         Punto(80, -60, "PD", 101.0), Punto(200, 200, "PX", 99)});
    // The terrain raster is filled from Piano, so heights read from it can be checked against
    // Piano's own values.
    ScriviDtm(Raster().toStdString(), {-10, 10, 1, 160, 80}, Piano);
    finestra_ = new FinestraRete;
    finestra_->show();
    finestra_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra_));
  }
  void TearDown() override {
    // Imports open windows of their own; every visible one is closed here, finestra_ included.
    for (FinestraRete* finestra : FinestreAperte()) {
      Chiudi(finestra);
    }
  }

  // cartella_ lives as long as the fixture, so the drawn files last for the whole test.
  std::string Gpkg() const { return cartella_.filePath("rete.gpkg").toStdString(); }
  QString Raster() const { return cartella_.filePath("dtm.tif"); }

  // The dialog as a user fills it for the drawn network: both layers from
  // the GeoPackage, the diameter from a field of another name, the model.
  void Compila(DialogoImportaGis& dialogo) {
    dialogo.ImpostaFileLinee(QString::fromStdString(Gpkg()));
    dialogo.ImpostaFilePozzetti(QString::fromStdString(Gpkg()));
    // The reaches' diameter comes from "diam", chosen by hand; the raster's path is typed into its
    // field key by key.
    dialogo.Campo("tratti.diametro")->setCurrentText("diam");
    QTest::keyClicks(dialogo.CampoRaster(), Raster());
  }

  QTemporaryDir cartella_;
  FinestraRete* finestra_;
};

TEST_F(GisFinestra, TheDialogOffersTheLayersAndFieldsByName) {
  DialogoImportaGis dialogo(finestra_);
  Compila(dialogo);
  // Only line layers are offered for reaches, so the GeoPackage's two layers give one entry in
  // each list.
  ASSERT_EQ(dialogo.StratoLinee()->count(), 1) << "the points are no reaches";
  EXPECT_EQ(dialogo.StratoLinee()->currentText(), "collettori");
  ASSERT_EQ(dialogo.StratoPozzetti()->count(), 1);
  EXPECT_EQ(dialogo.StratoPozzetti()->currentText(), "rilievo");
  EXPECT_FALSE(dialogo.Epsg()->isEnabled()) << "the layer records its system";
  EXPECT_EQ(dialogo.Campo("tratti.nome")->currentText(), "NOME");
  EXPECT_EQ(dialogo.Campo("tratti.area")->currentText(), "Area");
  // Index 0 is "(nessuno)": no field is chosen for the inhabitants.
  EXPECT_EQ(dialogo.Campo("tratti.abitanti")->currentIndex(), 0);
  EXPECT_EQ(dialogo.Campo("pozzetti.quota_terreno")->currentText(), "QUOTA_TERRENO");
  // 0.10 is the tolerance the dialog starts with; PA, 0.05 from C1's start, falls within it.
  EXPECT_DOUBLE_EQ(dialogo.Tolleranza()->value(), 0.10);
  const OpzioniImportazione opzioni = dialogo.Opzioni();
  EXPECT_EQ(opzioni.fileLinee, Gpkg());
  EXPECT_EQ(opzioni.strato, "collettori");
  EXPECT_EQ(opzioni.filePozzetti, Gpkg());
  EXPECT_EQ(opzioni.stratoPozzetti, "rilievo");
  EXPECT_FALSE(opzioni.epsg);
  EXPECT_EQ(opzioni.campi.at("tratti.diametro"), "diam");
  EXPECT_EQ(opzioni.campi.at("tratti.abitanti"), "") << "(nessuno): no field, said so";
  EXPECT_EQ(opzioni.campi.at("pozzetti.nome"), "nome");
  EXPECT_EQ(dialogo.Raster(), Raster());
  // Without the points, their keys are not asked.
  dialogo.ImpostaFilePozzetti("");
  EXPECT_FALSE(dialogo.Campo("pozzetti.nome")->isEnabled());
  EXPECT_FALSE(dialogo.Opzioni().filePozzetti);
  EXPECT_EQ(dialogo.Opzioni().campi.count("pozzetti.nome"), 0u);
}

// The menu item is found by its text once the mnemonic ampersands are removed.
TEST_F(GisFinestra, TheFileMenuOpensTheImportInANewUntitledWindow) {
  QAction* voce = nullptr;
  for (QAction* azione : finestra_->findChildren<QAction*>()) {
    if (azione->text().remove('&') == "Importa da GIS…") {
      voce = azione;
    }
  }
  ASSERT_NE(voce, nullptr);
  const std::size_t prima = FinestreAperte().size();
  // The zero-time timer fills the modal dialog and presses OK once it is up, while trigger() waits
  // for it.
  QTimer::singleShot(0, [this] {
    auto* dialogo = qobject_cast<DialogoImportaGis*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    Compila(*dialogo);
    QTest::mouseClick(dialogo->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  voce->trigger();
  ASSERT_EQ(FinestreAperte().size(), prima + 1);
  FinestraRete* nuova = nullptr;
  for (FinestraRete* f : FinestreAperte()) {
    // The new window is the one that is not finestra_ and has reaches.
    nuova = f != finestra_ && f->Documento().Foglio().tratti.size() > 0 ? f : nuova;
  }
  ASSERT_NE(nuova, nullptr);
  EXPECT_TRUE(finestra_->Documento().Foglio().tratti.empty()) << "this window is left as it was";
  EXPECT_TRUE(nuova->Percorso().isEmpty());
  EXPECT_EQ(nuova->windowTitle(), "ZEZU Rete di fognatura — Senza nome[*]");
  EXPECT_TRUE(nuova->isWindowModified()) << "an import is work to keep";
  const FoglioRete& foglio = nuova->Documento().Foglio();
  std::map<std::string, std::pair<std::string, std::string>> estremi;
  std::map<std::string, RigaFoglio> tratti;
  for (const RigaFoglio& tratto : foglio.tratti) {
    estremi[tratto[kColonnaNome]] = {tratto[kColonnaMonte], tratto[kColonnaValle]};
    tratti[tratto[kColonnaNome]] = tratto;
  }
  // The bend is a manhole with the first free name; the surveyed points
  // name the others.
  EXPECT_EQ(estremi,
            (std::map<std::string, std::pair<std::string, std::string>>{{"C1.1", {"PA", "P1"}},
                                                                        {"C1.2", {"P1", "PB"}},
                                                                        {"C2", {"PD", "PB"}},
                                                                        {"C3", {"PB", "PC"}}}));
  // C1's area of 1.0 is split by length: the part from 0 to 50 of its 80 m gets 50 / 80 = 0.625.
  EXPECT_NEAR(LeggiNumero(tratti["C1.1"][4]).valore, 1.0 * 50 / 80, 1e-9) << "area by length";
  EXPECT_EQ(LeggiNumero(tratti["C1.2"][8]).valore, 300) << "diameter from «diam»";
  // Column 3, the length, is left empty.
  EXPECT_EQ(tratti["C3"][3], "") << "the length follows the positions";
  std::map<std::string, double> quote;
  for (const RigaFoglio& pozzetto : foglio.pozzetti) {
    quote[pozzetto[kColonnaNome]] = LeggiNumero(pozzetto[3]).valore;
  }
  EXPECT_DOUBLE_EQ(quote["PA"], 101.2) << "surveyed, kept";
  // P1, the bend at (50, 0), takes its ground height from the raster: Piano(50, 0) = 100.5.
  EXPECT_NEAR(quote["P1"], Piano(50, 0), 1e-9) << "from the terrain model";
  // The ground along each reach, counted in the table.
  const ModelloFoglio* modello = nuova->Documento().Modello(TabellaFoglio::Tratti);
  // Only C2's row is checked, and it is found by name rather than by position.
  for (int riga = 0; riga < modello->rowCount(); ++riga) {
    if (foglio.tratti[riga][kColonnaNome] == "C2") {
      EXPECT_EQ(modello->index(riga, modello->ColonnaTerreno()).data().toInt(), 59);
    }
  }
  // The layer's system is kept in the sheet as text.
  EXPECT_EQ(foglio.epsg, "32632");
  // PX, 200 m from everything, is left out and named in the messages with its layer.
  EXPECT_FALSE(nuova->Messaggi()->findItems("rilievo", Qt::MatchContains).isEmpty())
      << "the point near no manhole is listed";
}

// A DXF carries no coordinate system, so the dialog enables the EPSG field and refuses OK until a
// code is typed. The import then keeps only the chosen DXF layer.
TEST_F(GisFinestra, ADrawingWithoutASystemAsksForOne) {
  const QString dxf = cartella_.filePath("rete.dxf");
  // Three lines on two DXF layers, FOGNA with two and STRADE with one; the layer names become the
  // choices.
  ScriviDxf(dxf.toStdString(), {{{{0, 0}, {40, 0}}, {{"Layer", "FOGNA"}}, {}},
                                {{{40, 0}, {90, 0}}, {{"Layer", "FOGNA"}}, {}},
                                {{{0, 10}, {90, 10}}, {{"Layer", "STRADE"}}, {}}});
  DialogoImportaGis dialogo(finestra_);
  dialogo.ImpostaFileLinee(dxf);
  QStringList strati;
  for (int i = 0; i < dialogo.StratoLinee()->count(); ++i) {
    strati << dialogo.StratoLinee()->itemText(i);
  }
  EXPECT_TRUE(strati.contains("FOGNA") && strati.contains("STRADE"))
      << strati.join(',').toStdString();
  dialogo.StratoLinee()->setCurrentText("FOGNA");
  EXPECT_TRUE(dialogo.Epsg()->isEnabled());
  QString messaggio;
  Rispondi("OK", &messaggio);
  // Accepted without a code, the dialog shows a message mentioning EPSG and is not accepted.
  dialogo.accept();
  EXPECT_TRUE(messaggio.contains("EPSG")) << messaggio.toStdString();
  EXPECT_NE(dialogo.result(), QDialog::Accepted) << "the dialog stays for the code";
  QTest::keyClicks(dialogo.Epsg(), "32632");
  dialogo.accept();
  EXPECT_EQ(dialogo.result(), QDialog::Accepted);
  const OpzioniImportazione opzioni = dialogo.Opzioni();
  EXPECT_EQ(opzioni.epsg, 32632);
  // The import is run directly with the dialog's options and no raster.
  FinestraRete* nuova = finestra_->ImportaGis(opzioni, QString());
  ASSERT_NE(nuova, nullptr);
  EXPECT_EQ(nuova->Documento().Foglio().tratti.size(), 2u) << "only FOGNA's lines";
  EXPECT_EQ(nuova->Documento().Foglio().epsg, "32632");
}

// Two failures: a missing lines file, and a good file paired with a missing raster. Each reports
// its own message and opens no window.
TEST_F(GisFinestra, AnInputThatDoesNotReadOpensNothing) {
  const std::size_t prima = FinestreAperte().size();
  OpzioniImportazione manca;
  manca.fileLinee = cartella_.filePath("manca.gpkg").toStdString();
  OpzioniImportazione buono;
  buono.fileLinee = Gpkg();
  buono.strato = "collettori";
  const struct {
    OpzioniImportazione opzioni;
    QString raster;
    const char* messaggio;
  } casi[] = {{manca, QString(), "Impossibile importare"},
              {buono, cartella_.filePath("manca.tif"), "Impossibile leggere il modello"}};
  for (const auto& caso : casi) {
    QString messaggio;
    Rispondi("OK", &messaggio);
    EXPECT_EQ(finestra_->ImportaGis(caso.opzioni, caso.raster), nullptr);
    EXPECT_TRUE(messaggio.startsWith(caso.messaggio)) << messaggio.toStdString();
    EXPECT_EQ(FinestreAperte().size(), prima);
  }
}

}  // namespace
