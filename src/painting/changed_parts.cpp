#include "changed_parts.hpp"

#include <algorithm>
#include <cstdlib>

#include "geometry/geometry.hpp"
#include "painting.hpp"

namespace zahlwerk {
namespace {

// A stroke is cut into pieces about this many pixels long, up to MostPieces of them: each piece's
// strip is the piece's box widened by the pen's reach, so shorter pieces waste less of the box but
// make more strips.
constexpr long long PieceLength = 16;
constexpr long long MostPieces = 8;

bool Holds(const TTip& tip, int number) {
  if (tip.IsEmpty()) return false;
  return std::find(tip.Slots.begin(), tip.Slots.end(), number) != tip.Slots.end();
}

long long FloorDivide(long long numerator, long long denominator) {
  const long long quotient = numerator / denominator;
  return quotient - (numerator % denominator != 0 && numerator < 0);
}

long long CeilDivide(long long numerator, long long denominator) {
  return -FloorDivide(-numerator, denominator);
}

// The pixels whose centres lie within half the pen's width of the stroke's piece from start +
// first / pieces x (end - start) to start + last / pieces x (end - start), on one axis: the
// piece's extent, widened by that half width and rounded out to whole pixels, from the first pixel
// to the one past the last.
void Extent(long long start, long long end, long long first, long long last, long long pieces,
            long long& from, long long& to) {
  // In units of 1 / (2 x pieces) pixels.
  const long long a = 2 * (start * pieces + first * (end - start));
  const long long b = 2 * (start * pieces + last * (end - start));
  from = CeilDivide(std::min(a, b) - pieces * CrossPenWidth, 2 * pieces);
  to = FloorDivide(std::max(a, b) + pieces * CrossPenWidth, 2 * pieces) + 1;
}

void AddStrips(std::vector<TRect>& parts, const TStroke& stroke, int width, int height) {
  const long long longest = std::max(std::llabs(stroke.To.X - 0LL - stroke.From.X),
                                     std::llabs(stroke.To.Y - 0LL - stroke.From.Y));
  const long long pieces = std::clamp(longest / PieceLength, 1LL, MostPieces);
  for (long long piece = 0; piece < pieces; ++piece) {
    long long left, right, top, bottom;
    Extent(stroke.From.X, stroke.To.X, piece, piece + 1, pieces, left, right);
    Extent(stroke.From.Y, stroke.To.Y, piece, piece + 1, pieces, top, bottom);
    const TRect part{static_cast<int>(std::max(left, 0LL)), static_cast<int>(std::max(top, 0LL)),
                     static_cast<int>(std::min<long long>(right, width)),
                     static_cast<int>(std::min<long long>(bottom, height))};
    if (part.Left < part.Right && part.Top < part.Bottom) parts.push_back(part);
  }
}

}  // namespace

std::vector<TRect> ChangedParts(int width, int height, double rowHeight, double colWidth,
                                const TTip& before, const TTip& after) {
  std::vector<TRect> parts;
  const TTicketGeometry geometry(TCellMetrics{.RowHeight = rowHeight, .ColWidth = colWidth});
  for (int number = 1; number <= GridSize * GridSize; ++number) {
    if (Holds(before, number) == Holds(after, number)) continue;
    for (const TStroke& stroke : geometry.Cross(number)) AddStrips(parts, stroke, width, height);
  }
  return parts;
}

}  // namespace zahlwerk
