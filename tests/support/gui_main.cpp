// The main of every test that needs a QApplication: Qt's offscreen platform unless the caller
// chose another, and an application object that ends with main.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/offscreen.hpp"

int main(int argc, char** argv) {
  zahlwerk::UseOffscreenPlatformUnlessChosen();
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
