#pragma once
// Whether a pixel is one that a wide pen sets along a stroke, decided here on its own for the
// tests: its centre lies within half the pen's width of the segment between the end pixels'
// centres, in whole numbers 4 d^2 <= width^2. The 128-bit integer is wide enough for ends anywhere
// in int;
// __extension__ keeps -Wpedantic quiet.

#include "drawing/types.hpp"

namespace zahlwerk {

inline bool InStroke(TPoint from, TPoint to, int width, int x, int y) {
#if defined(__SIZEOF_INT128__)
  __extension__ typedef __int128 Wide;
#else
  // 32-bit targets have no 128-bit integer. The x87 unit's 64-bit mantissa holds the products
  // exactly while they stay below 2^64, as they do for strokes on any bitmap a test can have;
  // only ends far apart in the int range could round.
  typedef long double Wide;
#endif
  const Wide dx = Wide(to.X) - from.X, dy = Wide(to.Y) - from.Y;
  const Wide vx = Wide(x) - from.X, vy = Wide(y) - from.Y;
  const Wide length = dx * dx + dy * dy;
  const Wide along = vx * dx + vy * dy;
  const Wide w2 = Wide(width) * width;
  if (along <= 0) return 4 * (vx * vx + vy * vy) <= w2;
  if (along >= length) {
    const Wide wx = Wide(x) - to.X, wy = Wide(y) - to.Y;
    return 4 * (wx * wx + wy * wy) <= w2;
  }
  const Wide across = vx * dy - vy * dx;
  return 4 * across * across <= w2 * length;
}

}  // namespace zahlwerk
