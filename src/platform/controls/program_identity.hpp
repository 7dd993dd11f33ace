#pragma once
// The program's identity towards the desktop, set before the application connects to a display:
// its desktop entry's id, which a Wayland compositor receives as the window's app id and an X11
// window manager as the desktop-file hint, so both can tie the window to the entry and its icon;
// and its version. This header is free of Qt.

#include <string>

class QWidget;

namespace zahlwerk {

void SetProgramIdentity(const std::string& desktopEntryId, const std::string& version);

// On X11, where Qt passes the desktop entry on to nobody, writes it into a shown top-level
// window's _GTK_APPLICATION_ID and _KDE_NET_WM_DESKTOP_FILE, the properties window managers and
// task bars read; elsewhere does nothing.
void TagWithDesktopEntry(QWidget& window);

}  // namespace zahlwerk
