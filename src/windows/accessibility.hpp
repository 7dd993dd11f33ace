#pragma once
// The ticket for screen readers through MSAA, which Windows's screen readers and UI Automation's
// bridge read: a push button with a name, a description of what it shows and a default action
// that does what a click does. The window answers WM_GETOBJECT with it.

#include <oleacc.h>
#include <windows.h>

#include <functional>
#include <string>

namespace zahlwerk {

struct TAccessibleTexts {
  std::string Name;
  std::string Description;
  std::string DefaultAction;
};

// The button of `window`, with one reference for the caller; `texts` gives its texts as they
// stand, `perform` does its action.
IAccessible* MakeAccessibleButton(HWND window, std::function<TAccessibleTexts()> texts,
                                  std::function<void()> perform);

// The answer of `window` to WM_GETOBJECT with `wParam` and `lParam`: `button` for its client,
// and where that cannot be handed over, or for the rest, the system's own objects.
LRESULT AnswerGetObject(IAccessible* button, HWND window, WPARAM wParam, LPARAM lParam);

}  // namespace zahlwerk
