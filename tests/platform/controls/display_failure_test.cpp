#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/controls/display_failure_p.hpp"

namespace zahlwerk {
namespace {

// What Qt 6 reports while it gives up on its platform plugins, as it words it.
const std::string Fatal =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "minimal, offscreen, xcb.\n";
const std::string XcbGone =
    "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.";
const std::string WaylandGone =
    "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.";

struct Case {
  const char* Situation;
  std::vector<std::string> Messages;
  std::map<std::string, std::string> Environment;
  std::string Line;
};

class DisplayFailureCase : public testing::TestWithParam<Case> {};

TEST_P(DisplayFailureCase, NamesEachAttemptWithQtsReason) {
  const Case& c = GetParam();
  const auto environment = [&c](const char* name) -> const char* {
    const auto found = c.Environment.find(name);
    return found == c.Environment.end() ? nullptr : found->second.c_str();
  };
  EXPECT_EQ(DisplayFailure(c.Messages, environment), c.Line) << c.Situation;
}

INSTANTIATE_TEST_SUITE_P(
    QtReports, DisplayFailureCase,
    testing::Values(
        Case{"no display at all",
             {"could not connect to display ", XcbGone, Fatal},
             {},
             "cannot open a window: tried xcb (DISPLAY not set): could not connect to display"},
        Case{"an X display that is not there",
             {"could not connect to display :149", XcbGone, Fatal},
             {{"DISPLAY", ":149"}},
             "cannot open a window: tried xcb (DISPLAY=:149): could not connect to display :149"},
        Case{"a Wayland session without Qt's wayland plugin",
             {"Could not find the Qt platform plugin \"wayland\" in \"\"",
              "could not connect to display ", XcbGone, Fatal},
             {{"WAYLAND_DISPLAY", "wayland-0"}},
             "cannot open a window: tried wayland (WAYLAND_DISPLAY=wayland-0): Could not find the "
             "Qt platform plugin \"wayland\" in \"\"; xcb (DISPLAY not set): could not connect to "
             "display"},
        Case{"a compositor that is gone, and two reasons for one plugin",
             {"Failed to create wl_display (No such file or directory)", WaylandGone,
              "could not connect to display :0", "XOpenDisplay failed", XcbGone, Fatal},
             {{"WAYLAND_DISPLAY", "wayland-9"}, {"DISPLAY", ":0"}},
             "cannot open a window: tried wayland (WAYLAND_DISPLAY=wayland-9): Failed to create "
             "wl_display (No such file or directory); xcb (DISPLAY=:0): could not connect to "
             "display :0, XOpenDisplay failed"},
        Case{"a plugin without a display that fails without saying why",
             {"Could not load the Qt platform plugin \"eglfs\" in \"\" even though it was found.",
              Fatal},
             {},
             "cannot open a window: tried eglfs: Could not load the Qt platform plugin \"eglfs\" "
             "in \"\" even though it was found"},
        Case{"nothing but Qt's last words, on one line",
             {Fatal},
             {},
             "cannot open a window: This application failed to start because no Qt platform "
             "plugin could be initialized. Reinstalling the application may fix this problem. "
             "Available platform plugins are: minimal, offscreen, xcb"}));

}  // namespace
}  // namespace zahlwerk
