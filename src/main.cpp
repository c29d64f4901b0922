#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "report/documento_word.h"
#include "window/form_principale.h"

namespace {

// Without a display Qt would abort with a long diagnostic; say it plainly.
bool DisplayDisponibile() {
  const QByteArray piattaforma = qgetenv("QT_QPA_PLATFORM");
  return !piattaforma.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayDisponibile()) {
    std::fputs(
        "Nessun display disponibile: avviare il programma in una sessione grafica, "
        "oppure senza schermo con: xvfb-run -a scripts/run.sh\n",
        stderr);
    return 1;
  }
  QApplication applicazione(argc, argv);
  QApplication::setApplicationName("ZEZU");
  // The interface is Italian, Qt's own dialogs (the save dialog) included.
  QTranslator traduzioni;
  if (traduzioni.load(QLocale(QLocale::Italian), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&traduzioni);
  }
  PulisciDocumentiWord();  // what earlier runs left for the word processor
  FormPrincipale finestra;
  finestra.show();
  const int esito = QApplication::exec();
  PulisciDocumentiWord();
  return esito;
}
