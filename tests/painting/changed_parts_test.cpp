// The changed parts of a tick against the pixels of the crosses worked out here from the geometry:
// every pixel within half the cross pen's width of a stroke of a number in one tip and not the
// other lies in them, and they stay a small part of the surface.
#include "painting/changed_parts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/geometry.hpp"
#include "painting/painting.hpp"

namespace zahlwerk {
namespace {

bool Inside(const std::vector<TRect>& parts, int x, int y) {
  return std::any_of(parts.begin(), parts.end(), [&](const TRect& part) {
    return x >= part.Left && x < part.Right && y >= part.Top && y < part.Bottom;
  });
}

// 4 d^2 <= width^2 for the distance d of (x, y) from the segment, in whole numbers.
bool InStroke(const TStroke& stroke, int width, long long x, long long y) {
  const long long dx = stroke.To.X - stroke.From.X, dy = stroke.To.Y - stroke.From.Y;
  const long long vx = x - stroke.From.X, vy = y - stroke.From.Y;
  const long long length = dx * dx + dy * dy;
  const long long along = vx * dx + vy * dy;
  const long long w2 = static_cast<long long>(width) * width;
  if (along <= 0) return 4 * (vx * vx + vy * vy) <= w2;
  if (along >= length) {
    const long long wx = x - stroke.To.X, wy = y - stroke.To.Y;
    return 4 * (wx * wx + wy * wy) <= w2;
  }
  const long long across = vx * dy - vy * dx;
  return 4 * across * across <= w2 * length;
}

struct Size {
  int Width;
  int Height;
};

struct TipPair {
  const char* What;
  TTip Before;
  TTip After;
  // The numbers whose crosses differ.
  std::vector<int> Changed;
};

// Every pixel of the surface the cross pen sets for a stroke of a changed number is in the parts;
// no part reaches out of the surface or is empty; a few parts to a stroke.
TEST(ChangedParts, HoldEveryPixelOfTheCrossesOfNumbersInOneTipOnly) {
  const std::vector<Size> sizes = {{0, 0},    {5, 5},    {35, 35},    {36, 41},  {236, 236},
                                   {300, 40}, {40, 300}, {1000, 700}, {701, 13}, {3840, 2160}};
  const std::vector<TipPair> pairs = {
      {"from the empty tip", {}, {{1, 7, 43, 49, 25, 13}}, {1, 7, 13, 25, 43, 49}},
      {"to the empty tip", {{2, 9, 16, 23, 30, 37}}, {}, {2, 9, 16, 23, 30, 37}},
      {"three kept in another order",
       {{1, 2, 3, 4, 5, 6}},
       {{6, 49, 2, 48, 4, 47}},
       {1, 3, 5, 47, 48, 49}},
      {"all twelve",
       {{1, 8, 15, 22, 29, 36}},
       {{7, 14, 21, 28, 35, 42}},
       {1, 7, 8, 14, 15, 21, 22, 28, 29, 35, 36, 42}},
      {"the same numbers", {{10, 20, 30, 40, 45, 5}}, {{5, 45, 40, 30, 20, 10}}, {}},
      {"both empty", {}, {}, {}},
  };
  for (const auto& [width, height] : sizes) {
    const TCellMetrics metrics = CellMetrics(width, height);
    for (const auto& [what, before, after, changed] : pairs) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", " + what);
      const std::vector<TRect> parts =
          ChangedParts(width, height, metrics.RowHeight, metrics.ColWidth, before, after);
      for (const TRect& part : parts) {
        EXPECT_TRUE(part.Left >= 0 && part.Top >= 0 && part.Right <= width &&
                    part.Bottom <= height && part.Left < part.Right && part.Top < part.Bottom)
            << part.Left << ", " << part.Top << " to " << part.Right << ", " << part.Bottom;
      }
      EXPECT_LE(parts.size(), 16 * changed.size());
      if (changed.empty()) {
        EXPECT_TRUE(parts.empty());
      }
      for (const int number : changed) {
        for (const TStroke& stroke : Cross(metrics, number)) {
          const int reach = CrossPenWidth;
          for (long long y = std::max(0, std::min(stroke.From.Y, stroke.To.Y) - reach);
               y < std::min(height, std::max(stroke.From.Y, stroke.To.Y) + reach + 1); ++y) {
            for (long long x = std::max(0, std::min(stroke.From.X, stroke.To.X) - reach);
                 x < std::min(width, std::max(stroke.From.X, stroke.To.X) + reach + 1); ++x) {
              if (InStroke(stroke, CrossPenWidth, x, y)) {
                ASSERT_TRUE(Inside(parts, static_cast<int>(x), static_cast<int>(y)))
                    << x << ", " << y << " of a stroke of " << number;
              }
            }
          }
        }
      }
    }
  }
}

// On large surfaces a tick that changes all twelve crosses touches a small part of the pixels, an
// eighth at most, less than the boxes of the twelve cells.
TEST(ChangedParts, AreASmallPartOfALargeSurface) {
  const TTip before{{1, 8, 15, 22, 29, 36}};
  const TTip after{{7, 14, 21, 28, 35, 42}};
  for (const Size size : {Size{1920, 1080}, Size{3840, 2160}, Size{16000, 16000}}) {
    SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
    const TCellMetrics metrics = CellMetrics(size.Width, size.Height);
    long long area = 0;
    for (const TRect& part :
         ChangedParts(size.Width, size.Height, metrics.RowHeight, metrics.ColWidth, before, after))
      area += static_cast<long long>(part.Width()) * part.Height();
    EXPECT_LT(area, static_cast<long long>(size.Width) * size.Height / 8);
  }
}

}  // namespace
}  // namespace zahlwerk
