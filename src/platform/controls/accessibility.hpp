#pragma once
// How assistive technology sees a widget beyond its name and description: the role it is
// announced with and, for one that can be pressed, its one action, which does what pressing it
// does and comes before the widget's other actions, and, for a toggle, whether it is pressed in.
// The action is named whenever assistive technology lists the actions, so that the name says what
// it would do now. A widget that can be pressed is pressed as a whole: its child widgets are part
// of it and not in the tree.

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <functional>

namespace zahlwerk {

struct TAccessibleAction {
  // The same in every language, as scripts ask for it.
  std::function<QString()> Name;
  // What a screen reader speaks, in the user's language.
  std::function<QString()> LocalizedName;
  std::function<QString()> Description;
  std::function<void()> Perform;
  // For a toggle: whether it is pressed in now. Without it the widget is no toggle.
  std::function<bool()> Checked;
};

// Takes effect for the widget's first query by assistive technology, so it is called before the
// widget's window is shown.
void Announce(QWidget& widget, QAccessible::Role role, TAccessibleAction action = {});

// Tells assistive technology that the toggle `widget` was pressed in or let out.
void AnnounceCheckedChange(QWidget& widget);

}  // namespace zahlwerk
