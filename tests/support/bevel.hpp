#pragma once
// The panel's two bevelled rings around the ticket, pixel by pixel, for the tests that read the
// window's frame: offscreen and on a real X server.

#include <QPoint>
#include <QRgb>
#include <QSize>
#include <algorithm>
#include <optional>

namespace zahlwerk {

// The colour the rings give the pixel `at` of a panel of `size`, or nothing inside them. The
// outer ring is light on top and left and dark on right and bottom, the inner ring the other way
// round, and where a ring's sides meet, right and bottom win; a ring with no room is left out.
inline std::optional<QRgb> RingColour(QPoint at, QSize size, QRgb light, QRgb dark) {
  const int ring =
      std::min({at.x(), at.y(), size.width() - 1 - at.x(), size.height() - 1 - at.y()});
  if (ring > 1) return std::nullopt;
  const bool rightOrBottom =
      at.x() == size.width() - 1 - ring || at.y() == size.height() - 1 - ring;
  return (ring == 0) == rightOrBottom ? dark : light;
}

}  // namespace zahlwerk
