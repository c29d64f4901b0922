#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "network_window/finestra_rete.h"
#include "report/documento_word.h"
#include "window/form_principale.h"

namespace {

// Without a display Qt would abort with a long diagnostic; say it plainly.
bool DisplayDisponibile() {
  const QByteArray piattaforma = qgetenv("QT_QPA_PLATFORM");
  return !piattaforma.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The icon of the menu entry, built into the program so that the window shows
// it also when run from the build tree. Qt draws SVG through a plugin (on
// Debian 12 in libqt6svg6); without it the window would have no icon and
// nobody would know why.
QIcon IconaProgramma() {
  constexpr int kLato = 64;
  QIcon icona(":/zezu.svg");
  if (icona.pixmap(kLato).isNull()) {
    std::fputs("Icona del programma non disponibile: manca il modulo SVG di Qt (libqt6svg6)\n",
               stderr);
  }
  return icona;
}

// `zezu --rete [PROGETTO.gpkg]` and `zezu PROGETTO.gpkg` start on the
// network window; the project, when given, opens in it.
bool ChiedeRete(QStringList argomenti, QString& progetto) {
  const bool rete = argomenti.removeAll("--rete") > 0;
  for (const QString& argomento : argomenti) {
    if (argomento.endsWith(".gpkg", Qt::CaseInsensitive)) {
      progetto = argomento;
    }
  }
  return rete || !progetto.isEmpty();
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
  QApplication::setOrganizationName("ZEZU");  // where the recent projects are kept
  // The task bar finds the menu entry, and with it the icon, by this name.
  QApplication::setDesktopFileName("zezu");
  QApplication::setWindowIcon(IconaProgramma());
  // The interface is Italian, Qt's own dialogs (the save dialog) included.
  QTranslator traduzioni;
  if (traduzioni.load(QLocale(QLocale::Italian), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&traduzioni);
  }
  PulisciDocumentiWord();  // what earlier runs left for the word processor
  // The calculator's "Rete di fognatura…": a new network window each time.
  FormPrincipale::ImpostaApriRete([] { (new FinestraRete)->show(); });
  QString progetto;
  std::unique_ptr<FormPrincipale> calcolatore;
  if (ChiedeRete(QApplication::arguments().mid(1), progetto)) {
    auto* rete = new FinestraRete;  // it goes when closed
    rete->show();
    if (!progetto.isEmpty()) {
      rete->ApriProgetto(progetto);
    }
  } else {
    calcolatore = std::make_unique<FormPrincipale>();
    calcolatore->show();
  }
  const int esito = QApplication::exec();
  PulisciDocumentiWord();
  return esito;
}
