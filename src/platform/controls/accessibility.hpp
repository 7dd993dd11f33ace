#pragma once
// How assistive technology sees a control beyond its name and description: the role it is
// announced with and, for a control that can be pressed, the one action it offers, which does
// what pressing it does. The action's name is asked for whenever assistive technology lists the
// actions, so it can name what the action would do now. This header is free of Qt.

#include <functional>
#include <string>

#include "control.hpp"

namespace zahlwerk {

enum class TAccessibleRole {
  Window,  // a top-level window with a caption: a frame to a screen reader
  Button,  // a picture or other control that does something when pressed
};

struct TAccessibleAction {
  // The action's name, the same in every language, which scripts ask for.
  std::function<std::string()> Name;
  // The name a screen reader speaks, in the user's language; the Name when unset.
  std::function<std::string()> LocalizedName;
  std::function<std::string()> Description;
  std::function<void()> Perform;
};

// Both take effect for the control's first query by assistive technology, so they are set before
// its window is shown.
void SetAccessibleRole(TControl& control, TAccessibleRole role);
void SetAccessibleAction(TControl& control, TAccessibleAction action);

}  // namespace zahlwerk
