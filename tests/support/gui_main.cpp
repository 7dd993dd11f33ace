// The main of every test that needs a QApplication: Qt's offscreen platform unless the caller
// chose another, the program's arithmetic mode, and an application object that ends with main.
#include <gtest/gtest.h>

#include "model/arithmetic.hpp"
#include "platform/controls/application.hpp"
#include "support/offscreen.hpp"

int main(int argc, char** argv) {
  zahlwerk::UseOffscreenPlatformUnlessChosen();
  zahlwerk::EnsureArithmeticMode();
  testing::InitGoogleTest(&argc, argv);
  zahlwerk::TApplication application;
  application.Initialize(argc, argv);
  return RUN_ALL_TESTS();
}
