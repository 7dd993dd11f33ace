/*
 * Interns the needed atoms over Qt's own xcb connection and stores the application's desktop file
 * name under both properties of the given window; without ZAHLWERK_X11 the function's body is
 * empty.
 */
#include "x11_desktop_entry.hpp"

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#if ZAHLWERK_X11
#include <xcb/xcb.h>
#endif

namespace zahlwerk {

// The desktop file name must be set before this call, since an empty one leaves the window
// untouched.
void TagWithDesktopEntry([[maybe_unused]] QWidget& window) {
#if ZAHLWERK_X11
  // Other platforms may answer for X11 too (offscreen does, without a connection).
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const QByteArray entry = QGuiApplication::desktopFileName().toUtf8();
  if (x11 == nullptr || x11->connection() == nullptr || entry.isEmpty()) return;
  xcb_connection_t* connection = x11->connection();
  // The type and the two properties, asked for together so that they cost one round trip.
  const std::array<const char*, 3> names = {"UTF8_STRING", "_GTK_APPLICATION_ID",
                                            "_KDE_NET_WM_DESKTOP_FILE"};
  std::array<xcb_intern_atom_cookie_t, 3> cookies{};
  // Sends all requests before the first reply is awaited; the 0 lets the server create a name it
  // does not know yet.
  for (std::size_t index = 0; index < names.size(); ++index)
    cookies[index] = xcb_intern_atom(
        connection, 0, static_cast<std::uint16_t>(std::strlen(names[index])), names[index]);
  std::array<xcb_atom_t, 3> atoms{};
  for (std::size_t index = 0; index < names.size(); ++index) {
    // xcb allocates replies with malloc, so free releases them.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookies[index], nullptr), &std::free);
    atoms[index] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  // Format 8 counts the length in bytes, so an "ä" in the UTF-8 id counts as two.
  for (const xcb_atom_t property : {atoms[1], atoms[2]})
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), property, atoms[0], 8,
                        static_cast<std::uint32_t>(entry.size()), entry.constData());
  // Property changes have no reply to wait for, so the flush pushes them out of xcb's buffer.
  xcb_flush(connection);
#endif
}

}  // namespace zahlwerk
