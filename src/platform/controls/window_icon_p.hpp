// Private to the platform's controls: not part of its interface.
#pragma once

// A window's icon in the sizes window managers and task switchers ask for: the given XPM picture
// at its own size, and beside it every other size the program carries packed (icon_pack_p.hpp) in
// the resource :/icons/sizes, so no size has to be scaled from another.

#include <QIcon>

namespace zahlwerk {

QIcon WindowIcon(const char* const* xpm);

}  // namespace zahlwerk
