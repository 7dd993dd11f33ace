#include "geometry/geometry.hpp"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "support/ticket_236.hpp"

namespace zahlwerk {
namespace {

using Edges = std::array<std::array<int, 2>, 7>;

TEST(CellMetrics, IsOneSeventhOfEachSideSeparately) {
  const TCellMetrics metrics = CellMetrics(35, 236);
  EXPECT_EQ(metrics.RowHeight, 33.714285714285715);
  EXPECT_EQ(metrics.ColWidth, 5.0);
  const TCellMetrics empty = CellMetrics(0, 0);
  EXPECT_EQ(empty.RowHeight, 0.0);
  EXPECT_EQ(empty.ColWidth, 0.0);
}

struct BoxCase {
  int Extent;
  Edges Expected;
};

class CellBoxEdges : public testing::TestWithParam<BoxCase> {};

TEST_P(CellBoxEdges, OnBothAxes) {
  const auto& [extent, expected] = GetParam();
  const TCellMetrics metrics = CellMetrics(extent, extent);
  for (int k = 0; k < GridSize; ++k) {
    const TRect column = CellBox(metrics, 3, k);
    EXPECT_EQ((std::array{column.Left, column.Right}), expected[k]) << "column " << k;
    const TRect row = CellBox(metrics, k, 3);
    EXPECT_EQ((std::array{row.Top, row.Bottom}), expected[k]) << "row " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, CellBoxEdges,
    testing::Values(BoxCase{236, Edges236},
                    // Halves round to even: some neighbours touch, others stand two pixels apart.
                    BoxCase{35,
                            {{{0, 4}, {6, 10}, {10, 14}, {16, 20}, {20, 24}, {26, 30}, {30, 34}}}},
                    BoxCase{0, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}}));

struct AnchorCase {
  int Width;
  int Height;
  int Row;
  int Col;
  int TextWidth;
  int TextHeight;
  TPoint Expected;
};

class LabelAnchors : public testing::TestWithParam<AnchorCase> {};

TEST_P(LabelAnchors, CentreTheLabelOnItsCell) {
  const auto& c = GetParam();
  EXPECT_EQ(LabelAnchor(CellMetrics(c.Width, c.Height), c.Row, c.Col, c.TextWidth, c.TextHeight),
            c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, LabelAnchors,
    testing::Values(
        // 17 - 4.5 rounds to even.
        AnchorCase{238, 238, 0, 0, 9, 20, {12, 7}},
        // A one-digit label is centred by its own width, a two-digit one by its width.
        AnchorCase{236, 236, 0, 0, 10, 20, {12, 7}}, AnchorCase{236, 236, 1, 2, 20, 20, {74, 41}},
        // With metric 0 the anchor is Round(-0.5 x extent): -4.5 and -3.5 both give -4.
        AnchorCase{0, 0, 6, 6, 9, 7, {-4, -4}}, AnchorCase{0, 0, 3, 2, 11, 13, {-6, -6}}));

TEST(Cross, IsTheBoxDiagonalsFallingFirst) {
  const TCellMetrics metrics = CellMetrics(236, 236);
  const std::pair<int, std::array<TStroke, 2>> cases[] = {
      {1, {{{{3, 3}, {30, 30}}, {{3, 30}, {30, 3}}}}},
      {10, {{{{71, 37}, {98, 64}}, {{71, 64}, {98, 37}}}}},
      {49, {{{{206, 206}, {233, 233}}, {{206, 233}, {233, 206}}}}},
  };
  for (const auto& [number, strokes] : cases) EXPECT_EQ(Cross(metrics, number), strokes) << number;
  const std::array<TStroke, 2> collapsed{};
  EXPECT_EQ(Cross(CellMetrics(0, 0), 37), collapsed);
}

TEST(Cross, FollowsRowsAndColumnsSeparatelyOnAStretchedSurface) {
  // 35 wide, 236 high: number 44 is in row 6, column 1.
  EXPECT_EQ(Cross(CellMetrics(35, 236), 44)[0], (TStroke{{6, 206}, {10, 233}}));
}

TEST(Frame, IsTheWholeSurface) {
  EXPECT_EQ(Frame(236, 120), (TRect{0, 0, 236, 120}));
}

}  // namespace
}  // namespace zahlwerk
