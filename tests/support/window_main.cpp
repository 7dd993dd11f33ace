// The main of the window's tests: Qt's offscreen platform unless the caller chose another, and
// the program's own application object, which catches what escapes a handler.
#include <gtest/gtest.h>

#include "platform/controls/application.hpp"
#include "support/offscreen.hpp"

int main(int argc, char** argv) {
  zahlwerk::UseOffscreenPlatformUnlessChosen();
  testing::InitGoogleTest(&argc, argv);
  zahlwerk::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
