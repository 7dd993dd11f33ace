// The main of every test that needs a QApplication: Qt's offscreen platform unless the caller
// chose another, the program's arithmetic mode, and an orderly end before Qt's globals go.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "model/arithmetic.hpp"
#include "platform/controls/application.hpp"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  zahlwerk::EnsureArithmeticMode();
  testing::InitGoogleTest(&argc, argv);
  zahlwerk::Application.Initialize(argc, argv);
  const int result = RUN_ALL_TESTS();
  zahlwerk::Application.Finalize();
  return result;
}
