/*
 * Checks the one-line error text for a window that cannot be opened. Each case hands
 * DisplayFailure a list of Qt messages and the two display settings as plain arguments, and
 * compares the whole line it returns. The line puts the settings in brackets first, then the
 * reasons Qt gave, or a fixed sentence when none of the messages is about the platform plugins.
 */
#include "platform/controls/display_failure.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zahlwerk {
namespace {

// What Qt 6 reports on the way as it gives up on its platform plugins, in the categories it uses.
const TPlatformMessage XcbNoDisplay{QtWarningMsg, "qt.qpa.xcb", "could not connect to display "};
// Only an info message, yet the expected lines include it, without its closing full stop.
const TPlatformMessage XcbGone{
    QtInfoMsg, "qt.qpa.plugin",
    "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."};
// A warning like XcbNoDisplay, but in another category; its text must not show up in the line.
const TPlatformMessage Unrelated{QtWarningMsg, "default",
                                 "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp'"};

struct Case {
  const char* Situation;
  QList<TPlatformMessage> Messages;
  // Empty stands for a variable that is not set. DISPLAY is passed before WAYLAND_DISPLAY, while
  // the line names them the other way round.
  const char* Display;
  const char* WaylandDisplay;
  std::string Line;
};

class DisplayFailureCase : public testing::TestWithParam<Case> {};

TEST_P(DisplayFailureCase, SaysWhereTheDisplaysAreAndWhatQtsPlatformPluginsReported) {
  const Case& c = GetParam();
  EXPECT_EQ(DisplayFailure(c.Messages, c.Display, c.WaylandDisplay).toStdString(), c.Line)
      << c.Situation;
}

// The reasons keep their order and are joined by "; ". Line breaks inside a reason become spaces,
// and full stops and white space at its end go: "Failed to create\nwl_display..\n" gives "Failed
// to create wl_display".
INSTANTIATE_TEST_SUITE_P(
    QtReports, DisplayFailureCase,
    testing::Values(
        Case{"no display at all, after an unrelated warning",
             {Unrelated, XcbNoDisplay, XcbGone},
             "",
             "",
             "cannot open a window (WAYLAND_DISPLAY not set, DISPLAY not set): could not connect "
             "to display; Could not load the Qt platform plugin \"xcb\" in \"\" even though it "
             "was found"},
        Case{"an X display that is not there",
             {{QtWarningMsg, "qt.qpa.xcb", "could not connect to display :149"}, XcbGone},
             ":149",
             "",
             "cannot open a window (WAYLAND_DISPLAY not set, DISPLAY=:149): could not connect to "
             "display :149; Could not load the Qt platform plugin \"xcb\" in \"\" even though it "
             "was found"},
        Case{"a Wayland session without Qt's wayland plugin",
             {{QtWarningMsg, "qt.qpa.plugin",
               "Could not find the Qt platform plugin \"wayland\" in \"\""}},
             "",
             "wayland-0",
             "cannot open a window (WAYLAND_DISPLAY=wayland-0, DISPLAY not set): Could not find "
             "the Qt platform plugin \"wayland\" in \"\""},
        Case{"a reason over several lines, ending in full stops",
             {{QtWarningMsg, "qt.qpa.wayland", "Failed to create\nwl_display..\n"}},
             ":0",
             "wayland-9",
             "cannot open a window (WAYLAND_DISPLAY=wayland-9, DISPLAY=:0): Failed to create "
             "wl_display"},
        Case{"nothing said",
             {Unrelated},
             "",
             "",
             "cannot open a window (WAYLAND_DISPLAY not set, DISPLAY not set): Qt found no "
             "platform plugin"}));

}  // namespace
}  // namespace zahlwerk
