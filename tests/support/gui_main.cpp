// The main of tests that need a QApplication: Qt's offscreen platform unless the caller chose
// another.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/offscreen.hpp"

int main(int argc, char** argv) {
  zahlwerk::UseOffscreenPlatformUnlessChosen();
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
