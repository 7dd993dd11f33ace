// Private to the platform's graphics: not part of its interface.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "strokes_p.hpp"

namespace zahlwerk {
namespace {

// Wide enough for every product of two differences of int coordinates; __extension__ keeps
// -Wpedantic quiet.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;

UnsignedWide SquareRootFloor(UnsignedWide value) {
  UnsignedWide root = static_cast<UnsignedWide>(std::sqrt(static_cast<double>(value)));
  if (root > 0) root = (root + value / root) / 2;
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return root;
}

// The nearest whole number to numerator / denominator; denominator is not 0.
template <typename Number>
Number RoundedQuotient(Number numerator, Number denominator) {
  Number quotient = numerator / denominator;
  const Number remainder = numerator % denominator;
  const Number twice = 2 * (remainder < 0 ? -remainder : remainder);
  if (twice >= (denominator < 0 ? -denominator : denominator))
    quotient += (numerator < 0) == (denominator < 0) ? 1 : -1;
  return quotient;
}

}  // namespace

void TraceThinLine(TPoint from, TPoint to, const TRect& bounds,
                   const std::function<void(int x, int y)>& pixel) {
  const Wide dx = Wide{to.X} - from.X;
  const Wide dy = Wide{to.Y} - from.Y;
  const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const Wide steps = alongX ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
  // The steps whose coordinate along the longer axis lies inside the bounds.
  const Wide start = alongX ? from.X : from.Y;
  const Wide direction = (alongX ? dx : dy) < 0 ? -1 : 1;
  const Wide low = alongX ? bounds.Left : bounds.Top;
  const Wide high = (alongX ? bounds.Right : bounds.Bottom) - 1;
  const Wide first = std::max<Wide>(0, direction > 0 ? low - start : start - high);
  const Wide last = std::min<Wide>(steps - 1, direction > 0 ? high - start : start - low);
  const Wide across = alongX ? dy : dx;
  const Wide magnitude = across < 0 ? -across : across;
  for (Wide step = first; step <= last; ++step) {
    const Wide offset = (2 * step * magnitude + steps) / (2 * steps);
    const Wide along = start + direction * step;
    const Wide beside = (alongX ? from.Y : from.X) + (across < 0 ? -offset : offset);
    const Wide x = alongX ? along : beside;
    const Wide y = alongX ? beside : along;
    if (x >= bounds.Left && x < bounds.Right && y >= bounds.Top && y < bounds.Bottom)
      pixel(static_cast<int>(x), static_cast<int>(y));
  }
}

// Number holds every product of two differences of the stroke's ends, the bounds and the width.
template <typename Number>
void TraceWideStrokeIn(TPoint from, TPoint to, int width, const TRect& bounds,
                       const std::function<void(int y, int left, int right)>& span) {
  const Number dx = Number{to.X} - from.X;
  const Number dy = Number{to.Y} - from.Y;
  const Number lengthSquared = dx * dx + dy * dy;
  const Number widthSquared = Number{width} * width;
  // A pixel beside the segment is inside when its distance |across| / length is at most width / 2,
  // that is when 2 |across| <= sqrt(width^2 length^2), or for whole numbers when 2 |across| is at
  // most the floor of that root.
  const Number acrossLimit = static_cast<Number>(SquareRootFloor(
      static_cast<UnsignedWide>(widthSquared) * static_cast<UnsignedWide>(lengthSquared)));
  const auto inside = [&](Number x, Number y) {
    const Number vx = x - from.X;
    const Number vy = y - from.Y;
    const Number along = vx * dx + vy * dy;
    if (along <= 0) return 4 * (vx * vx + vy * vy) <= widthSquared;
    if (along >= lengthSquared) {
      const Number wx = x - to.X;
      const Number wy = y - to.Y;
      return 4 * (wx * wx + wy * wy) <= widthSquared;
    }
    const Number across = vx * dy - vy * dx;
    return 2 * (across < 0 ? -across : across) <= acrossLimit;
  };
  const TPoint upper = from.Y <= to.Y ? from : to;
  const TPoint lower = from.Y <= to.Y ? to : from;
  const Number reach = width / 2;
  const Number top = std::max<Number>(bounds.Top, upper.Y - reach);
  const Number bottom = std::min<Number>(bounds.Bottom - 1, lower.Y + reach);
  for (Number y = top; y <= bottom; ++y) {
    // Where the row crosses the segment, or beyond the segment's rows straight below or above the
    // nearer end, lies a pixel of the stroke if the row has any. The row's pixels are one run, so
    // the seed moved into the bounds is inside if the bounds hold any of them.
    Number seed = y < upper.Y ? upper.X : lower.X;
    if (y >= upper.Y && y <= lower.Y && dy != 0)
      seed = from.X + RoundedQuotient((y - from.Y) * dx, dy);
    seed = std::clamp<Number>(seed, bounds.Left, bounds.Right - 1);
    if (!inside(seed, y)) continue;
    Number left = seed;
    Number right = seed;
    while (left > bounds.Left && inside(left - 1, y)) --left;
    while (right < bounds.Right - 1 && inside(right + 1, y)) ++right;
    span(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right + 1));
  }
}

// Within 2^28 every such product, and four times the sum of two, fits 64 bits.
void TraceWideStroke(TPoint from, TPoint to, int width, const TRect& bounds,
                     const std::function<void(int y, int left, int right)>& span) {
  if (bounds.Left >= bounds.Right || bounds.Top >= bounds.Bottom) return;
  constexpr int Small = 1 << 28;
  const auto small = [](int value) { return value > -Small && value < Small; };
  if (small(from.X) && small(from.Y) && small(to.X) && small(to.Y) && small(bounds.Left) &&
      small(bounds.Top) && small(bounds.Right) && small(bounds.Bottom) && small(width))
    TraceWideStrokeIn<std::int64_t>(from, to, width, bounds, span);
  else
    TraceWideStrokeIn<Wide>(from, to, width, bounds, span);
}

}  // namespace zahlwerk
