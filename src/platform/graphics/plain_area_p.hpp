// Private to the platform's graphics: not part of its interface.
#pragma once

// Where a band of the bitmap is still known to hold one colour while its operations are drawn in
// order: the interior of a rectangle drawn first, less whatever the operations drawn since may
// have set. What they may have set is kept as every row above one row and one rectangle below
// it: exact enough for operations that come row by row and from left to right within a row, as a
// grid of boxes with their labels does, and never less than what was set, so a part it names as
// plain holds the colour on every pixel.

#include <QRgb>
#include <algorithm>
#include <limits>

#include "drawing/types.hpp"

namespace zahlwerk {

class PlainArea {
 public:
  // `area` holds `color` from now on.
  void Start(const TRect& area, QRgb color) {
    Area = area;
    Color = color;
    Known = !Empty(area);
    SetAbove = std::numeric_limits<int>::min();
    Recent = {};
  }

  void Forget() { Known = false; }

  // Whether every pixel of `part` holds `color`; for an empty part, whether it lies in the area.
  bool Holds(const TRect& part, QRgb color) const {
    if (!Known || color != Color) return false;
    if (part.Left < Area.Left || part.Top < Area.Top || part.Right > Area.Right ||
        part.Bottom > Area.Bottom || part.Top < SetAbove)
      return false;
    return Empty(Recent) || part.Left >= Recent.Right || part.Right <= Recent.Left ||
           part.Top >= Recent.Bottom || part.Bottom <= Recent.Top;
  }

  // The pixels of `part` may have been set to anything.
  void Set(const TRect& part) {
    if (!Known) return;
    if (Empty(Recent)) {
      Recent = part;
    } else if (part.Top >= Recent.Bottom) {
      SetAbove = std::max(SetAbove, Recent.Bottom);
      Recent = part;
    } else {
      Recent = {std::min(Recent.Left, part.Left), std::min(Recent.Top, part.Top),
                std::max(Recent.Right, part.Right), std::max(Recent.Bottom, part.Bottom)};
    }
  }

 private:
  TRect Area;
  QRgb Color = 0;
  bool Known = false;
  // Rows above this one may have been set anywhere, and so may Recent.
  int SetAbove = 0;
  TRect Recent;

  static bool Empty(const TRect& part) {
    return part.Left >= part.Right || part.Top >= part.Bottom;
  }
};

}  // namespace zahlwerk
