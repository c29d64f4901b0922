#include <gtest/gtest.h>

#include <QApplication>

#include "videoscrittura_di_prova.h"

// Widget tests need one QApplication for the whole run, on Qt's offscreen
// platform unless told otherwise (also when ctest lists the tests).
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new VideoscritturaDiProva);
  return RUN_ALL_TESTS();
}
