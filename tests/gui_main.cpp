// The main of every test that needs a QApplication: Qt's offscreen platform unless the caller
// chose another, and an orderly end before Qt's globals go.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/controls.hpp"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  zahlwerk::Application.Initialize(argc, argv);
  const int result = RUN_ALL_TESTS();
  zahlwerk::Application.Finalize();
  return result;
}
