/*
 * Checks how a surface's size becomes cell metrics, and how those become cell boxes, label
 * anchors, crosses and font sizes. Most expected values are written out as numbers, so a changed
 * rounding step shows up as a pixel off. The tie cases pin results that plain rounding of the
 * exact value would miss. The last test compares TTicketGeometry with the free functions, which
 * the tests before it hold to fixed numbers.
 */
#include "geometry/geometry.hpp"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "support/ticket_236.hpp"

namespace zahlwerk {
namespace {

using Edges = std::array<std::array<int, 2>, 7>;

// The sides differ so that swapping width and height would fail. The doubles are compared exactly,
// because later rounding depends on their last bits.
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
    // The other index stays at 3 while k runs, so exchanging row and column would fail for every k
    // but 3.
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

// The order and direction of the strokes count too: the first runs from top left to bottom right,
// the second from bottom left to top right. Number 10 is in row 1, column 2, counted from 0.
TEST(Cross, IsTheBoxDiagonalsFallingFirst) {
  const TCellMetrics metrics = CellMetrics(236, 236);
  const std::pair<int, std::array<TStroke, 2>> cases[] = {
      {1, {{{{3, 3}, {30, 30}}, {{3, 30}, {30, 3}}}}},
      {10, {{{{71, 37}, {98, 64}}, {{71, 64}, {98, 37}}}}},
      {49, {{{{206, 206}, {233, 233}}, {{206, 233}, {233, 206}}}}},
  };
  for (const auto& [number, strokes] : cases) EXPECT_EQ(Cross(metrics, number), strokes) << number;
  // With metric 0 each coordinate is 0, so both strokes shrink to the origin whatever the number.
  const std::array<TStroke, 2> collapsed{};
  EXPECT_EQ(Cross(CellMetrics(0, 0), 37), collapsed);
}

// The x values come from the metric 5 (5.5 and 9.5 give 6 and 10), the y values from 236 / 7
// (205.7 and 232.6 give 206 and 233).
TEST(Cross, FollowsRowsAndColumnsSeparatelyOnAStretchedSurface) {
  // 35 wide, 236 high: number 44 is in row 6, column 1.
  EXPECT_EQ(Cross(CellMetrics(35, 236), 44)[0], (TStroke{{6, 206}, {10, 233}}));
}

// Inputs whose exact value lies halfway between two integers, or whose double metric is the
// rounding of a rounded product: the results are those of the 80-bit x87 arithmetic, decided by
// the last bits of its constants 0.1, 1/7 and 0.6 and of each rounded step. An IEEE double or quad
// arithmetic gets each of these wrong.
TEST(ExtendedArithmetic, HoldsItsResultsAtTies) {
  // One index serves as both column and row on a square surface, so each entry checks both axes.
  struct BoxEdge {
    int Extent;
    int Col;
    int Left;
    int Right;
  };
  // For extent 85, column 2, the left edge is 2.1 x 85 / 7 = 25.5 exactly. Ties to even would give
  // 26, but the rounded steps land just below the half and give 25.
  const BoxEdge edges[] = {
      {85, 2, 25, 35},     {85, 4, 50, 59},         {105, 2, 31, 44},  {105, 4, 62, 74},
      {175, 4, 102, 122},  {175, 5, 128, 148},      {385, 1, 60, 104}, {1155, 2, 346, 479},
      {1155, 4, 676, 808}, {28955, 2, 8687, 11996},
  };
  for (const auto& [extent, col, left, right] : edges) {
    const TRect box = CellBox(CellMetrics(extent, extent), col, col);
    EXPECT_EQ(std::make_pair(box.Left, box.Right), std::make_pair(left, right))
        << "extent " << extent << ", column " << col;
    EXPECT_EQ(std::make_pair(box.Top, box.Bottom), std::make_pair(left, right))
        << "extent " << extent << ", row " << col;
  }

  // The exact values are 200.5 - 9 = 191.5 here, and 0.5 - 1 = -0.5 and 0.5 - 3 = -2.5 in the next
  // check. Each result is the lower neighbour, not the even one.
  EXPECT_EQ(LabelAnchor(CellMetrics(401, 401), 3, 3, 18, 18), (TPoint{191, 191}));
  EXPECT_EQ(LabelAnchor(CellMetrics(1, 1), 3, 3, 2, 6), (TPoint{-1, -3}));

  // Each value is the double nearest to extent / 7, written in hexadecimal so that its last bit is
  // plain.
  const std::pair<int, double> metrics[] = {
      {5, 0x1.6db6db6db6db7p-1}, {9, 0x1.4924924924925p+0}, {13, 0x1.db6db6db6db6ep+0}};
  for (const auto& [extent, expected] : metrics) {
    EXPECT_EQ(CellMetrics(extent, 0).ColWidth, expected) << extent;
    EXPECT_EQ(CellMetrics(0, extent).RowHeight, expected) << extent;
  }

  struct Shrink {
    int Size;
    int Extent;
    int TextExtent;
    int Expected;
  };
  // 35 x 1/7 x 0.6 / 2 = 1.5 exactly, yet the size is -1, not the even -2. In 25 x 1 x 0.6 / 6 =
  // 2.5 the rounded steps go the other way and give -3.
  const Shrink shrinks[] = {
      {35, 1, 2, -1}, {7, 5, 6, -1}, {25, 7, 6, -3}, {45, 7, 54, -1}, {50, 7, 12, -3}};
  for (const auto& [size, extent, textExtent, expected] : shrinks) {
    EXPECT_EQ(ShrunkLabelSize(size, CellMetrics(0, extent).RowHeight, textExtent), expected)
        << size << " at extent " << extent << " for " << textExtent;
  }
}

TEST(LabelFont, StartsFromTheRowHeightAndShrinksWhenTheTextOverflows) {
  const TCellMetrics metrics = CellMetrics(236, 236);
  EXPECT_EQ(FirstLabelSize(metrics.RowHeight), -20);
  EXPECT_EQ(FirstLabelSize(0), 0);
  // 0.6 x 33.714... = 20.23: 21 overflows, 20 fits, and so does an extent equal to 0.6 x 35.
  EXPECT_TRUE(LabelOverflows(metrics.RowHeight, 21));
  EXPECT_FALSE(LabelOverflows(metrics.RowHeight, 20));
  EXPECT_FALSE(LabelOverflows(CellMetrics(245, 245).RowHeight, 21));
  EXPECT_FALSE(LabelOverflows(0, 0));
  // 20 x 33.714 x 0.6 / 27 = 14.98 gives 15, and 13.79 in the next check gives 14. The result is
  // negative whether the size passed in was negative or positive.
  EXPECT_EQ(ShrunkLabelSize(-20, metrics.RowHeight, 27), -15);
  EXPECT_EQ(ShrunkLabelSize(15, metrics.ColWidth, 22), -14);
}

TEST(TicketGeometry, GivesEachCellsBoxAnchorAndCross) {
  // The sizes 85, 105, 401 and 28955 also appear in the tie cases above, where a different order
  // of rounding can move a pixel.
  const std::pair<int, int> surfaces[] = {{236, 236}, {35, 236}, {105, 28955}, {0, 0}, {401, 85}};
  for (const auto& [width, height] : surfaces) {
    const TCellMetrics metrics = CellMetrics(width, height);
    const TTicketGeometry ticket(metrics);
    for (int number = 1; number <= 49; ++number) {
      const int row = RowOf(number);
      const int col = ColumnOf(number);
      EXPECT_EQ(ticket.CellBox(row, col), CellBox(metrics, row, col)) << width << " x " << height;
      EXPECT_EQ(ticket.Cross(number), Cross(metrics, number)) << width << " x " << height;
      // The height is one more than the width, so mixing up the two text sizes can show.
      for (const int text : {0, 9, 18, 33})
        EXPECT_EQ(ticket.LabelAnchor(row, col, text, text + 1),
                  LabelAnchor(metrics, row, col, text, text + 1))
            << width << " x " << height << ", " << text;
    }
  }
}

}  // namespace
}  // namespace zahlwerk
