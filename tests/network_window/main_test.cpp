#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "network_window/finestra_rete.h"
#include "window/form_principale.h"

// Widget tests need one QApplication for the whole run, on Qt's offscreen
// platform unless told otherwise; the recent projects go to a settings
// folder of the run's own, never to the user's.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QTemporaryDir impostazioni;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(impostazioni.path()));
  QApplication app(argc, argv);
  QApplication::setOrganizationName("ZEZU");
  QApplication::setApplicationName("ZEZU-prove");
  // As the program does: the calculator's button opens a network window.
  FormPrincipale::ImpostaApriRete([] { (new FinestraRete)->show(); });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
