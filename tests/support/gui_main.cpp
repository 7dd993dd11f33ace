// The main of every test that needs a QApplication: Qt's offscreen platform unless the caller
// chose another, the program's arithmetic mode, and an orderly end before Qt's globals go.
#include <gtest/gtest.h>

#include "model/arithmetic.hpp"
#include "platform/controls/application.hpp"
#include "support/offscreen.hpp"

int main(int argc, char** argv) {
  zahlwerk::UseOffscreenPlatformUnlessChosen();
  zahlwerk::EnsureArithmeticMode();
  testing::InitGoogleTest(&argc, argv);
  zahlwerk::Application.Initialize(argc, argv);
  const int result = RUN_ALL_TESTS();
  zahlwerk::Application.Finalize();
  return result;
}
