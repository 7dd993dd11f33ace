#pragma once
// How assistive technology sees a widget beyond its name and description: the role it is
// announced with and, for one that can be pressed, its one action, which does what pressing it
// does and comes before the widget's other actions. The action is named whenever assistive
// technology lists the actions, so that the name says what it would do now.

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
};

// Takes effect for the widget's first query by assistive technology, so it is called before the
// widget's window is shown.
void Announce(QWidget& widget, QAccessible::Role role, TAccessibleAction action = {});

}  // namespace zahlwerk
