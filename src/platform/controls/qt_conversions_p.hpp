// Private to the platform's controls: not part of its interface.
#pragma once

// Rectangles and colours of the platform layer as Qt's, and back.

#include <QColor>
#include <QRect>

#include "drawing/types.hpp"
#include "platform/graphics/palette.hpp"

namespace zahlwerk {

inline QRect ToQRect(TRect r) {
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}
inline TRect FromQRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

inline QColor ToQColor(TColor color) {
  return QColor::fromRgb(ColorToRgb(color));
}

}  // namespace zahlwerk
