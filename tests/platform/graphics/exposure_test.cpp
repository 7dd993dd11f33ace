// The parts of a rectangle that rectangles laid over it leave showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/exposure_p.hpp"

namespace zahlwerk {
namespace {

// Right and bottom are exclusive: covers ending and starting at column 5 share no pixel, and a
// rectangle of no width holds none.
bool Inside(const TRect& part, int x, int y) {
  return x >= part.Left && x < part.Right && y >= part.Top && y < part.Bottom;
}

// Pixel by pixel over `region`: each pixel lies in exactly one part when no cover holds it and in
// none when one does; no part reaches outside the region.
void ExpectExactlyTheOpenPixels(const TRect& region, const std::vector<TRect>& covers) {
  Exposure exposure;
  const std::vector<Exposure::Part>& parts = exposure.Of(region, covers);
  // The pixel walk below cannot see an empty part or one reaching outside the region, so both are
  // ruled out here first.
  for (const Exposure::Part& part : parts) {
    ASSERT_LT(part.Columns.Left, part.Columns.Right);
    ASSERT_LT(part.Rows.Top, part.Rows.Bottom);
    ASSERT_GE(part.Columns.Left, region.Left);
    ASSERT_LE(part.Columns.Right, region.Right);
    ASSERT_GE(part.Rows.Top, region.Top);
    ASSERT_LE(part.Rows.Bottom, region.Bottom);
  }
  for (int y = region.Top; y < region.Bottom; ++y) {
    for (int x = region.Left; x < region.Right; ++x) {
      const bool covered = std::any_of(covers.begin(), covers.end(),
                                       [&](const TRect& cover) { return Inside(cover, x, y); });
      // Counting, rather than asking whether some part holds the pixel, also catches parts that
      // overlap.
      const auto holding = std::count_if(parts.begin(), parts.end(), [&](const auto& part) {
        return Inside({part.Columns.Left, part.Rows.Top, part.Columns.Right, part.Rows.Bottom}, x,
                      y);
      });
      // A failed assertion leaves only this helper, so the caller goes on with its next case.
      ASSERT_EQ(holding, covered ? 0 : 1) << x << ", " << y;
    }
  }
}

struct ExposureCase {
  std::string Name;
  TRect Region;
  std::vector<TRect> Covers;
  // The pixel check accepts any split into disjoint parts; this number pins down how finely the
  // open area is cut.
  std::size_t Parts;
};

TEST(Exposure, LeavesOpenWhatNoCoverHolds) {
  // The counts follow from cutting into bands of rows. The hole leaves a full band above, two
  // pieces beside it and a full band below: 4. The grid gives 1 + 3 + 1 + 3 + 1 = 9. An empty
  // cover must not cut anything, so 1 remains.
  const std::vector<ExposureCase> cases{
      {"no covers", {0, 0, 10, 8}, {}, 1},
      {"one cover over all of it", {0, 0, 10, 8}, {{-2, -2, 12, 12}}, 0},
      {"two covers side by side", {0, 0, 10, 8}, {{0, 0, 5, 8}, {5, 0, 10, 8}}, 0},
      {"overlapping covers", {0, 0, 10, 8}, {{0, 0, 6, 8}, {4, 0, 10, 8}}, 0},
      {"a hole in the middle", {0, 0, 10, 8}, {{2, 2, 8, 6}}, 4},
      {"a grid with gaps",
       {0, 0, 20, 20},
       {{1, 1, 9, 9}, {11, 1, 19, 9}, {1, 11, 9, 19}, {11, 11, 19, 19}},
       9},
      {"an empty cover", {0, 0, 10, 8}, {{3, 3, 3, 6}}, 1},
  };
  for (const ExposureCase& test : cases) {
    SCOPED_TRACE(test.Name);
    ExpectExactlyTheOpenPixels(test.Region, test.Covers);
    Exposure exposure;
    EXPECT_EQ(exposure.Of(test.Region, test.Covers).size(), test.Parts);
  }
}

TEST(Exposure, LeavesOpenWhatNoCoverHoldsForScatteredCovers) {
  // The fixed seed repeats the same covers on each run with the same standard library; the
  // distributions' results may differ between libraries.
  std::mt19937 random(11);
  // The range overshoots the region used below on all four sides, so covers can cross its edges or
  // miss it entirely.
  std::uniform_int_distribution<int> coordinate(-3, 24);
  std::uniform_int_distribution<int> count(0, 12);
  for (int round = 0; round < 200; ++round) {
    std::vector<TRect> covers(static_cast<std::size_t>(count(random)));
    for (TRect& cover : covers) {
      const int x1 = coordinate(random), x2 = coordinate(random);
      const int y1 = coordinate(random), y2 = coordinate(random);
      // Sorting the corners keeps covers from being reversed; equal draws still give empty ones.
      cover = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
    SCOPED_TRACE(round);
    // The region starts at row 2, not 0, so rows counted from zero instead of from its top would
    // show up.
    ExpectExactlyTheOpenPixels({0, 2, 21, 19}, covers);
  }
}

}  // namespace
}  // namespace zahlwerk
