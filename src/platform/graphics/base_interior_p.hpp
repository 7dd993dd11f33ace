// Private to the platform's graphics: not part of its interface.
#pragma once

// What the rectangle a paint starts with leaves in its interior, until later operations of the
// paint reach there. A later rectangle whose interior has the same colour, lies inside that
// interior and is clear of every operation since would set each of its pixels to what it holds
// already, so the canvas draws only its outline; and a text cell right after such a rectangle,
// inside its interior and on a brush of that colour, finds its brush there. The ticket's boxes and
// labels are such on the frame. Every operation that may set pixels is noted with its part;
// anything else that changes the pixels, such as a change of size, forgets the base.

#include <QRgb>
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "drawing/types.hpp"

namespace zahlwerk {

class BaseInterior {
 public:
  // A paint starts with a rectangle whose interior is `interior` in `color`.
  void Start(const TRect& interior, QRgb color) {
    Interior = interior;
    Color = color;
    Known = true;
    Clear();
  }
  void Forget() {
    Known = false;
    Clear();
  }

  // An operation of the paint may set the pixels of `part`; a rectangle drawn as its outline only,
  // its interior held, says so. A part inside the one noted last, as a box's label is inside its
  // box, adds nothing to what the parts reach.
  void Note(const TRect& part, const TRect& heldInterior = {}) {
    HeldLast = heldInterior;
    if (!Known || (part.Left >= Last.Left && part.Top >= Last.Top && part.Right <= Last.Right &&
                   part.Bottom <= Last.Bottom))
      return;
    if (Count == MostParts) {
      Forget();
      return;
    }
    if (Count % Lanes == 0) Blocks.emplace_back();
    Block& block = Blocks.back();
    const std::size_t lane = Count % Lanes;
    block.Left[lane] = part.Left;
    block.Top[lane] = part.Top;
    block.Right[lane] = part.Right;
    block.Bottom[lane] = part.Bottom;
    Last = part;
    ++Count;
  }

  // Whether every pixel of `area` holds `color` from the base. Found at once for an area inside
  // the held interior of the rectangle noted last, as a box's label is.
  bool Holds(const TRect& area, QRgb color) const {
    if (Known && color == Color && area.Left >= HeldLast.Left && area.Top >= HeldLast.Top &&
        area.Right <= HeldLast.Right && area.Bottom <= HeldLast.Bottom && area.Left < area.Right &&
        area.Top < area.Bottom)
      return true;
    return Untouched(area, color);
  }

 private:
  // Beyond so many operations a paint's base is not worth keeping track of.
  static constexpr std::size_t MostParts = 4096;
  static constexpr std::size_t Lanes = 4;
  static constexpr int Least = std::numeric_limits<int>::min();
  static constexpr int Most = std::numeric_limits<int>::max();
  // The parts four at a time, edge by edge, for the processor's vector comparisons; a lane not
  // yet used holds a part that meets nothing.
  struct alignas(16) Block {
    std::array<int, Lanes> Left{Most, Most, Most, Most};
    std::array<int, Lanes> Top{Most, Most, Most, Most};
    std::array<int, Lanes> Right{Least, Least, Least, Least};
    std::array<int, Lanes> Bottom{Least, Least, Least, Least};
  };

  TRect Interior;
  QRgb Color = 0;
  bool Known = false;
  std::vector<Block> Blocks;
  std::size_t Count = 0;
  // Meets nothing until a part is noted.
  TRect Last{Most, Most, Least, Least};
  // The held interior of the rectangle noted last, if it was one.
  TRect HeldLast;

  // Whether `area` has `color`, lies inside the base's interior and is clear of every part noted.
  bool Untouched(const TRect& area, QRgb color) const;

  void Clear() {
    Blocks.clear();
    Count = 0;
    Last = {Most, Most, Least, Least};
    HeldLast = {};
  }
};

}  // namespace zahlwerk
