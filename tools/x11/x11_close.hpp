#pragma once
// The close request a window manager sends when its close button is pressed: WM_DELETE_WINDOW in
// a WM_PROTOCOLS message. Without a window manager, xdotool's windowclose destroys the window
// behind the program's back; this asks the program instead.

#include <cstdint>
#include <string>

namespace zahlwerk::x11 {

// Sends the request to `window` on the X server `display` (":99"); throws std::runtime_error
// with the reason when the server cannot be reached or refuses it.
void RequestClose(const std::string& display, std::uint32_t window);

}  // namespace zahlwerk::x11
