/*
 * Asks a window on an X display to close by sending it the WM_DELETE_WINDOW message, as a window
 * manager does. Each call opens its own connection, looks up the two atoms over it and sends one
 * event; failures are thrown as std::runtime_error, and the connection is closed on every way out.
 */
#include "x11_close.hpp"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace zahlwerk::x11 {
namespace {

struct XcbDisconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// The 0 lets the server create an unknown atom. The reply belongs to the caller, so the atom is
// copied out before it is freed.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) throw std::runtime_error(std::string("cannot intern the X atom ") + name);
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

void RequestClose(const std::string& display, std::uint32_t window) {
  const std::unique_ptr<xcb_connection_t, XcbDisconnect> connection(
      xcb_connect(display.c_str(), nullptr));
  if (xcb_connection_has_error(connection.get()))
    throw std::runtime_error("cannot connect to the X server " + display);
  xcb_client_message_event_t message = {};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = InternAtom(connection.get(), "WM_PROTOCOLS");
  message.data.data32[0] = InternAtom(connection.get(), "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  const xcb_void_cookie_t cookie =
      xcb_send_event_checked(connection.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                             reinterpret_cast<const char*>(&message));
  // Waits for the server's answer, so the event has been handled before the connection closes.
  // Null means accepted, not that the window has closed.
  if (xcb_generic_error_t* error = xcb_request_check(connection.get(), cookie)) {
    const int code = error->error_code;
    std::free(error);
    throw std::runtime_error("the X server refused the close message: error " +
                             std::to_string(code));
  }
}

}  // namespace zahlwerk::x11
