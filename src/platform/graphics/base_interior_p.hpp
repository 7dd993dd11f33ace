// Private to the platform's graphics: not part of its interface.
#pragma once

// What the rectangle a paint starts with leaves in its interior, until later operations of the
// paint reach there. A later rectangle whose interior has the same colour, lies inside that
// interior and is clear of every operation since would set each of its pixels to what it holds
// already, so the canvas draws only its outline. The ticket's boxes are such rectangles on the
// frame. Every operation that may set pixels is noted with its part; anything else that changes
// the pixels, such as a change of size, forgets the base.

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

  // An operation of the paint may set the pixels of `part`. A part inside the one noted last, as
  // a box's label is inside its box, adds nothing to what the parts reach.
  void Note(const TRect& part) {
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

  // Whether every pixel of `interior` holds `color` from the base.
  bool Holds(const TRect& interior, QRgb color) const;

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

  void Clear() {
    Blocks.clear();
    Count = 0;
    Last = {Most, Most, Least, Least};
  }
};

}  // namespace zahlwerk
