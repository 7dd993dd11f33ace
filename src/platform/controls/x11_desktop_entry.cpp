// Private to the platform's controls: the desktop-entry hint of program_identity.hpp on X11.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "program_identity.hpp"

namespace zahlwerk {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

void TagWithDesktopEntry(QWidget& window) {
  // Other platforms may answer for X11 too (offscreen does, without a connection).
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const QByteArray entry = QGuiApplication::desktopFileName().toUtf8();
  if (x11 == nullptr || x11->connection() == nullptr || entry.isEmpty()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  for (const char* property : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"})
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), Atom(connection, property), utf8,
                        8, static_cast<std::uint32_t>(entry.size()), entry.constData());
  xcb_flush(connection);
}

}  // namespace zahlwerk
