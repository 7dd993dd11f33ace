#include "changed_parts.hpp"

#include <algorithm>
#include <cstdlib>

#include "painting.hpp"

namespace zahlwerk {
namespace {

// A stroke's rows are cut into about one band for every BandLength pixels of its length, and each
// band's strip holds the pixels that the stroke can set on those rows: more bands waste less of
// each strip, but more strips cost Qt more than the pixels they spare. The two strokes of a cross,
// and the crosses of one row of cells, share their rows and so their bands, which keeps the
// region that their strips make simple.
constexpr long long BandLength = 64;

long long FloorDivide(long long numerator, long long denominator) {
  const long long quotient = numerator / denominator;
  return quotient - (numerator % denominator != 0 && (numerator < 0) != (denominator < 0));
}

long long CeilDivide(long long numerator, long long denominator) {
  return -FloorDivide(-numerator, denominator);
}

// A pixel whose centre lies within half the pen's width of the stroke lies within that half width,
// on each axis, of the stroke's nearest point. So the stroke's pixels on a band of rows lie beside
// its part from half a width above the band's top row to half a width below its bottom one. The
// arithmetic is in half pixels, where half the pen's width is CrossPenWidth.
void AddStrips(std::vector<TRect>& parts, const TStroke& stroke, int width, int height) {
  const long long x0 = 2LL * stroke.From.X, y0 = 2LL * stroke.From.Y;
  const long long dx = 2LL * stroke.To.X - x0, dy = 2LL * stroke.To.Y - y0;
  const long long upper = std::min(y0, y0 + dy), lower = std::max(y0, y0 + dy);
  const long long firstRow = CeilDivide(upper - CrossPenWidth, 2);
  const long long rows = FloorDivide(lower + CrossPenWidth, 2) - firstRow + 1;
  const long long longest = std::max(std::llabs(dx), std::llabs(dy)) / 2;
  const long long bands = std::clamp(longest / BandLength, 1LL, rows);
  // The stroke's x at height y, times dy.
  const auto timesDy = [&](long long y) { return x0 * dy + (y - y0) * dx; };
  for (long long band = 0; band < bands; ++band) {
    const long long top = firstRow + rows * band / bands;
    const long long bottom = firstRow + rows * (band + 1) / bands;
    const long long near = std::max(upper, 2 * top - CrossPenWidth);
    const long long far = std::min(lower, 2 * (bottom - 1) + CrossPenWidth);
    long long left = std::min(x0, x0 + dx), right = std::max(x0, x0 + dx);
    if (dy != 0) {
      left = std::min(FloorDivide(timesDy(near), dy), FloorDivide(timesDy(far), dy));
      right = std::max(CeilDivide(timesDy(near), dy), CeilDivide(timesDy(far), dy));
    }
    const TRect part{
        static_cast<int>(std::max(CeilDivide(left - CrossPenWidth, 2), 0LL)),
        static_cast<int>(std::max(top, 0LL)),
        static_cast<int>(std::min<long long>(FloorDivide(right + CrossPenWidth, 2) + 1, width)),
        static_cast<int>(std::min<long long>(bottom, height))};
    if (part.Left < part.Right && part.Top < part.Bottom) parts.push_back(part);
  }
}

}  // namespace

std::vector<TRect> ChangedParts(int width, int height, double rowHeight, double colWidth,
                                const TTip& before, const TTip& after) {
  std::vector<TRect> parts;
  for (const TStroke& stroke : CrossStrokes(rowHeight, colWidth, before, after))
    AddStrips(parts, stroke, width, height);
  for (const TStroke& stroke : CrossStrokes(rowHeight, colWidth, after, before))
    AddStrips(parts, stroke, width, height);
  return parts;
}

}  // namespace zahlwerk
