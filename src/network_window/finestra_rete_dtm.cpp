// The network window's ground from a terrain model.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStatusBar>
#include <QUndoStack>

#include "network/dtm.h"
#include "network_window/dialogo_dtm.h"
#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/finestra_rete_comune.h"

using namespace finestra_rete;

namespace {

// How long, in milliseconds, the status bar keeps the summary of what the terrain model gave.
constexpr int kDurataStato = 8000;  // ms

}  // namespace

// A modal dialog; when it is cancelled, nothing is read and the sheet stays as it is.
void FinestraRete::ChiediDtm() {
  DialogoDtm dialogo(this);
  if (dialogo.exec() == QDialog::Accepted) {
    QuoteTerrenoDaDtm(dialogo.Raster(), dialogo.Sostituisci());
  }
}

// On a read error, a warning names the raster and false is returned with the sheet untouched. On
// success, the document applies the levels with the same replace flag that was given to the
// reading. The model's warnings go to the message list and the counts to the status bar.
bool FinestraRete::QuoteTerrenoDaDtm(const QString& raster, bool sostituisci) {
  const auto letto = QuoteDaDtm(ReteDi(documento_->Foglio()),
                                QFile::encodeName(raster).toStdString(), sostituisci);
  if (const auto* errore = std::get_if<std::string>(&letto)) {
    QMessageBox::warning(this, QString(kTitolo),
                         tr("Impossibile leggere il modello del terreno %1\n\n%2")
                             .arg(QDir::toNativeSeparators(raster), Da(*errore)));
    return false;
  }
  const QuoteDtm& quote = std::get<QuoteDtm>(letto);
  documento_->ApplicaDtm(quote, sostituisci, SeparatoreDecimale());
  MostraAvvisi(Testi(quote.messaggi));
  statusBar()->showMessage(tr("Dal modello del terreno: %1 quote di pozzetti, %2 tratti campionati")
                               .arg(quote.quote.size())
                               .arg(quote.trattiCampionati.size()),
                           kDurataStato);
  return true;
}
