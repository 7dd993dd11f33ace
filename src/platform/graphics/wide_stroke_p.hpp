// Private to the platform's graphics: not part of its interface.
#pragma once

// The pixels of a straight stroke with a pen wider than one pixel: every pixel whose centre lies
// within half the pen's width of the segment between the centres of the end pixels, so the stroke
// is centred on the pixels and has round ends; and the same pixels kept as a shape, row by row,
// relative to the stroke's start.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "drawing/types.hpp"
#include "span_p.hpp"

namespace zahlwerk {

// Calls `span(y, left, right)` for every row of `bounds` that the stroke from `from` to `to` with a
// pen `width` wide meets, with the stroke's pixels on that row from `left` to `right`, both
// inclusive and inside `bounds`.
template <typename SpanFunction>
void TraceWideStroke(TPoint from, TPoint to, int width, const TRect& bounds, SpanFunction span) {
  const long long dx = to.X - from.X;
  const long long dy = to.Y - from.Y;
  // The comparison across the stroke in 128-bit integers, exact for every pair of ends, and in
  // 64 bits where the distance across is small enough.
  __extension__ typedef unsigned __int128 Unsigned128;
  const Unsigned128 bound =
      static_cast<Unsigned128>(static_cast<unsigned long long>(width) * width) *
      static_cast<unsigned long long>(dx * dx + dy * dy);
  const long long limit = bound < (Unsigned128{1} << 62) ? static_cast<long long>(bound)
                                                         : std::numeric_limits<long long>::max();
  const auto inside = [&](long long x, long long y) {
    const long long vx = x - from.X;
    const long long vy = y - from.Y;
    const long long along = vx * dx + vy * dy;
    if (along <= 0) return 4 * (vx * vx + vy * vy) <= width * width;
    if (along >= dx * dx + dy * dy) {
      const long long wx = x - to.X;
      const long long wy = y - to.Y;
      return 4 * (wx * wx + wy * wy) <= width * width;
    }
    const long long across = vx * dy - vy * dx;
    if (across > -(1LL << 30) && across < (1LL << 30)) return 4 * across * across <= limit;
    // 4 a^2 <= bound exactly when a^2 <= bound div 4, as 4 a^2 is a multiple of 4.
    const unsigned long long magnitude = across < 0 ? 0 - static_cast<unsigned long long>(across)
                                                    : static_cast<unsigned long long>(across);
    return static_cast<Unsigned128>(magnitude) * magnitude <= bound / 4;
  };
  const int reach = (width + 1) / 2;
  const TPoint upper = from.Y <= to.Y ? from : to;
  const TPoint lower = from.Y <= to.Y ? to : from;
  const int top = std::max(bounds.Top, upper.Y - reach);
  const int bottom = std::min(bounds.Bottom - 1, lower.Y + reach);
  for (int y = top; y <= bottom; ++y) {
    // A row meets the stroke, if at all, where it crosses the segment or, beyond the segment's
    // rows, below or above the nearer end.
    long long seed = y < upper.Y ? upper.X : lower.X;
    if (y >= upper.Y && y <= lower.Y && dy != 0)
      seed = from.X + std::llround(static_cast<double>(y - from.Y) * dx / dy);
    if (!inside(seed, y)) continue;
    long long left = seed;
    long long right = seed;
    while (left > bounds.Left && inside(left - 1, y)) --left;
    while (right < bounds.Right - 1 && inside(right + 1, y)) ++right;
    if (left >= bounds.Right || right < bounds.Left) continue;
    span(y, std::max<long long>(left, bounds.Left), std::min<long long>(right, bounds.Right - 1));
  }
}

// A wide stroke's pixels depend only on the stroke's extent and the pen's width, not on where it
// starts, so they are worked out once per shape and kept, as glyphs are.
struct StrokeShape {
  struct Row {
    // Relative to the stroke's start.
    int Y = 0;
    Span Columns;
  };

  int DeltaX = 0;
  int DeltaY = 0;
  int Width = 0;
  std::vector<Row> Rows;

  StrokeShape(int dx, int dy, int width);

  bool Matches(int dx, int dy, int width) const {
    return DeltaX == dx && DeltaY == dy && Width == width;
  }
};

}  // namespace zahlwerk
