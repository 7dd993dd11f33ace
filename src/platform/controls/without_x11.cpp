// Private to the platform's controls: what stands in for the X11 pieces where Qt or the system
// has no X11. No window is drawn on directly, and no window needs the desktop-entry hint.
#include "direct_screen_p.hpp"
#include "program_identity.hpp"

namespace zahlwerk {

struct DirectScreen::Target {};

DirectScreen::DirectScreen() = default;
DirectScreen::~DirectScreen() = default;

bool DirectScreen::Draw(const QWidget&, const QImage&, const QRect&, const QPoint&) {
  return false;
}

void TagWithDesktopEntry(QWidget&) {}

}  // namespace zahlwerk
