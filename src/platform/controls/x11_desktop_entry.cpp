/*
 * Writes the application's desktop file name as UTF-8 text into two properties of an X11 window,
 * over the connection Qt already has open. The atoms that name the properties and their type have
 * to be fetched first. Without ZAHLWERK_X11, on another Qt platform or with no name set, it leaves
 * the window alone.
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

#if ZAHLWERK_X11
namespace {

// The atoms of `names`, asked for together so that they cost one round trip to the server.
template <std::size_t Count>
std::array<xcb_atom_t, Count> Atoms(xcb_connection_t* connection,
                                    const std::array<const char*, Count>& names) {
  std::array<xcb_intern_atom_cookie_t, Count> cookies{};
  // The 0 asks the server to create an atom it does not know yet, rather than to answer with none.
  for (std::size_t index = 0; index < Count; ++index)
    cookies[index] = xcb_intern_atom(
        connection, 0, static_cast<std::uint16_t>(std::strlen(names[index])), names[index]);
  std::array<xcb_atom_t, Count> atoms{};
  for (std::size_t index = 0; index < Count; ++index) {
    // xcb hands over each reply as malloc'ed memory that the caller frees; a failed request gives
    // null, which becomes XCB_ATOM_NONE below.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookies[index], nullptr), &std::free);
    atoms[index] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  return atoms;
}

}  // namespace
#endif

void TagWithDesktopEntry([[maybe_unused]] QWidget& window) {
#if ZAHLWERK_X11
  // Other platforms may answer for X11 too (offscreen does, without a connection).
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const QByteArray entry = QGuiApplication::desktopFileName().toUtf8();
  if (x11 == nullptr || x11->connection() == nullptr || entry.isEmpty()) return;
  xcb_connection_t* connection = x11->connection();
  const auto [utf8, gtk, kde] =
      Atoms<3>(connection, {"UTF8_STRING", "_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"});
  // The 8 is the element size in bits, so the length counts bytes, not characters. Replace mode
  // makes a second call overwrite the value instead of adding to it.
  for (const xcb_atom_t property : {gtk, kde})
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), property, utf8, 8,
                        static_cast<std::uint32_t>(entry.size()), entry.constData());
  xcb_flush(connection);
#endif
}

}  // namespace zahlwerk
