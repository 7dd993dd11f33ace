// What assistive technology is told of an announced widget: its role, its one action first and
// named for now, for a toggle whether it is pressed in, no children of a widget pressed as a
// whole; and nothing of it once the widget is gone. That a change of the pressed state is told
// needs a screen reader's bus: tests/program/accessibility_test.py.
#include "platform/controls/accessibility.hpp"

#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QWidget>
#include <new>

namespace zahlwerk {
namespace {

struct TToggle {
  bool On = false;
  int Presses = 0;
  TAccessibleAction Action() {
    return {.Name = [this] { return QString(On ? "off" : "on"); },
            .LocalizedName = [this] { return QString(On ? "Off" : "On"); },
            .Description = [this] { return QString(On ? "Turn it off" : "Turn it on"); },
            .Perform =
                [this] {
                  On = !On;
                  ++Presses;
                },
            .Checked = [this] { return On; }};
  }
};

TEST(Announce, AToggleIsCheckedWhilePressedInAndItsActionComesFirstNamedForNow) {
  QWidget panel;
  QWidget inside(&panel);
  TToggle toggle;
  Announce(panel, QAccessible::Button, toggle.Action());
  QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(&panel);
  ASSERT_NE(announced, nullptr);
  EXPECT_EQ(announced->role(), QAccessible::Button);
  EXPECT_EQ(announced->childCount(), 0) << "pressed as a whole";
  EXPECT_EQ(announced->child(0), nullptr);
  QAccessibleActionInterface* actions = announced->actionInterface();
  ASSERT_NE(actions, nullptr);
  for (const bool on : {false, true, false}) {
    SCOPED_TRACE(on ? "pressed in" : "let out");
    EXPECT_TRUE(announced->state().checkable);
    EXPECT_EQ(announced->state().checked, on);
    const QString name = on ? "off" : "on";
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().front(), name);
    EXPECT_EQ(actions->localizedActionName(name), on ? "Off" : "On");
    EXPECT_EQ(actions->localizedActionDescription(name), on ? "Turn it off" : "Turn it on");
    actions->doAction(name);
  }
  EXPECT_EQ(toggle.Presses, 3);
  actions->doAction("something else");
  EXPECT_EQ(toggle.Presses, 3) << "another action is not the widget's own";
}

TEST(Announce, AWidgetWithoutAnActionKeepsItsChildrenAndIsNoToggle) {
  QWidget window;
  QWidget inside(&window);
  Announce(window, QAccessible::Window);
  QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(announced, nullptr);
  EXPECT_EQ(announced->role(), QAccessible::Window);
  EXPECT_EQ(announced->childCount(), 1);
  EXPECT_FALSE(announced->state().checkable);
  EXPECT_FALSE(announced->state().checked);
}

// A widget made where a destroyed announced one was is a plain widget again.
TEST(Announce, NothingOutlivesTheWidget) {
  alignas(QWidget) unsigned char place[sizeof(QWidget)];
  TToggle toggle;
  auto* first = new (place) QWidget;
  Announce(*first, QAccessible::Button, toggle.Action());
  ASSERT_EQ(QAccessible::queryAccessibleInterface(first)->role(), QAccessible::Button);
  first->~QWidget();
  auto* second = new (place) QWidget;
  QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(second);
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(plain->role(), QAccessible::Button);
  EXPECT_FALSE(plain->state().checkable);
  second->~QWidget();
}

}  // namespace
}  // namespace zahlwerk
