// The main of the window's tests: Qt's offscreen platform unless the caller chose another, and
// the program's own application object, which catches what escapes a handler.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/controls/application.hpp"
#include "support/offscreen.hpp"

int main(int argc, char** argv) {
  zahlwerk::UseOffscreenPlatformUnlessChosen();
  testing::InitGoogleTest(&argc, argv);
  zahlwerk::TApplication application(argc, argv);
  const int result = RUN_ALL_TESTS();
  // Qt 6.4's Wayland display, destroyed at the end, can wait forever for its event thread on a
  // busy machine (QWaylandDisplay's destructor joining a thread blocked in
  // wl_display_read_events), after every test has run: the result is in, so the process ends
  // without that teardown.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::fflush(nullptr);
    std::_Exit(result);
  }
  return result;
}
