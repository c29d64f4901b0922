// The network window and the GIS: a network drawn in a GIS or CAD brought
// in as a new project, and the ground from a terrain model.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStatusBar>
#include <QUndoStack>

#include "network/dtm.h"
#include "network/importa_gis.h"
#include "network_window/dialogo_dtm.h"
#include "network_window/dialogo_importa_gis.h"
#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/finestra_rete_comune.h"

using namespace finestra_rete;

namespace {

constexpr int kDurataStato = 8000;  // ms

}  // namespace

void FinestraRete::ChiediImportaGis() {
  DialogoImportaGis dialogo(this);
  if (dialogo.exec() == QDialog::Accepted) {
    ImportaGis(dialogo.Opzioni(), dialogo.Raster());
  }
}

FinestraRete* FinestraRete::ImportaGis(const OpzioniImportazione& opzioni, const QString& raster) {
  auto letto = ImportaDaGis(opzioni);
  if (const auto* errore = std::get_if<ErroreImportazione>(&letto)) {
    QMessageBox::warning(this, QString(kTitolo),
                         tr("Impossibile importare %1\n\n%2")
                             .arg(QDir::toNativeSeparators(QFile::decodeName(
                                      QByteArray::fromStdString(opzioni.fileLinee))),
                                  Da(errore->messaggio)));
    return nullptr;
  }
  Importazione importata = std::get<Importazione>(std::move(letto));
  QStringList avvisi = Testi(importata.messaggi);
  if (!raster.isEmpty()) {
    // Surveyed levels stay: the model fills the others.
    const auto quote = QuoteDaDtm(importata.rete, QFile::encodeName(raster).toStdString(), false);
    if (const auto* errore = std::get_if<std::string>(&quote)) {
      QMessageBox::warning(this, QString(kTitolo),
                           tr("Impossibile leggere il modello del terreno %1\n\n%2")
                               .arg(QDir::toNativeSeparators(raster), Da(*errore)));
      return nullptr;
    }
    ApplicaQuoteDtm(importata.rete, std::get<QuoteDtm>(quote));
    avvisi << Testi(std::get<QuoteDtm>(quote).messaggi);
  }
  FoglioRete foglio = FoglioDi(importata.rete, SeparatoreDecimale());
  if (foglio.parametri.empty()) {
    foglio.parametri = FoglioNuovo().parametri;
  }
  auto* nuova = new FinestraRete;
  // A new, untitled project, unsaved: the import is work to keep.
  nuova->Carica(std::move(foglio), QString());
  nuova->documento_->Pila()->resetClean();
  nuova->AggiornaTitolo();
  nuova->MostraAvvisi(avvisi);
  nuova->show();
  return nuova;
}
