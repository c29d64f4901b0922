#include "window/scrivi_su_file.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>

#include "report/tabella_testo.h"
#include "window/toolkit.h"

namespace {

const char* const kTitoloDialogo = "Scrivi la tabella su file";
const char* const kFiltroTesto = "Testo (*.txt)";
const char* const kFiltroCsv = "CSV per fogli di calcolo (*.csv)";
const char* const kNomeVuoto = "tabella";

QString NomeProposto(const QString& nomeFile) {
  QString nome = nomeFile.trimmed();
  nome.replace('/', '_');  // a name, not a path
  return (nome.isEmpty() ? QString(kNomeVuoto) : nome) + ".txt";
}

// The Documents folder, where there is one; the home folder otherwise, as
// on a fresh machine, where the dialog would open on a folder that is not
// there.
QString CartellaProposta() {
  const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documenti.isEmpty() && QDir(documenti).exists() ? documenti : QDir::homePath();
}

bool ComeCsv(const QString& percorso, const QString& filtro) {
  if (percorso.endsWith(".csv", Qt::CaseInsensitive)) {
    return true;
  }
  return !percorso.endsWith(".txt", Qt::CaseInsensitive) && filtro == kFiltroCsv;
}

}  // namespace

QString ScriviFileSicuro(const QString& percorso, const QByteArray& contenuto) {
  QSaveFile file(percorso);
  if (!file.open(QIODevice::WriteOnly)) {
    return file.errorString();
  }
  if (file.write(contenuto) != contenuto.size()) {
    const QString errore = file.errorString();
    file.cancelWriting();
    return errore;
  }
  return file.commit() ? QString() : file.errorString();
}

void ScriviTabellaSuFile(QWidget* finestra, const QString& nomeFile, const Separatori& separatori) {
  const QString cartella = CartellaProposta();
  QFileDialog dialogo(finestra, QString::fromUtf8(kTitoloDialogo));
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setNameFilters({QString::fromUtf8(kFiltroTesto), QString::fromUtf8(kFiltroCsv)});
  dialogo.setDefaultSuffix("txt");
  QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo](const QString& f) {
    dialogo.setDefaultSuffix(f == kFiltroCsv ? "csv" : "txt");
  });
  dialogo.setDirectory(cartella);
  dialogo.selectFile(QDir(cartella).filePath(NomeProposto(nomeFile)));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
    return;
  }
  const QString percorso = dialogo.selectedFiles().constFirst();
  const std::string contenuto = ComeCsv(percorso, dialogo.selectedNameFilter())
                                    ? TabellaCsv(separatori)
                                    : TabellaTesto(separatori);
  const QString errore = ScriviFileSicuro(percorso, QByteArray::fromStdString(contenuto));
  if (!errore.isEmpty()) {
    MostraMessaggio(finestra, QString("Impossibile scrivere il file\n%1\n\n%2")
                                  .arg(QDir::toNativeSeparators(percorso), errore));
  }
}
