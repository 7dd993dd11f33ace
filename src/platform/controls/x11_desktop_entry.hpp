#pragma once
// The desktop entry's id on X11, where Qt passes it on to nobody: written into a shown top-level
// window's _GTK_APPLICATION_ID and _KDE_NET_WM_DESKTOP_FILE, the properties window managers and
// task bars read to tie the window to its entry and icon. On other platforms nothing.

class QWidget;

namespace zahlwerk {

void TagWithDesktopEntry(QWidget& window);

}  // namespace zahlwerk
