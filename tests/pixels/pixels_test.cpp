// The pixel work on plain buffers against pictures worked out here: the wide stroke's pixels for
// ends anywhere in int, and the saved crosses, given back, filled and copied, on buffers whose rows
// are longer than their pixels; and the contract violations they report.
#include "pixels/pixels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/geometry.hpp"
#include "support/in_stroke.hpp"
#include "support/owned_buffer.hpp"

namespace zahlwerk {
namespace {

constexpr int Int32Min = -2147483647 - 1;
constexpr int Int32Max = 2147483647;

struct TStrokeCase {
  std::string What;
  TPoint From;
  TPoint To;
  TRect Bounds;
};

// Every row's pixels once, top to bottom, as one run inside the bounds: exactly those of the
// reference.
TEST(TraceWideStroke, SetsThePixelsWithinHalfThePensWidthOfTheSegmentInsideTheBounds) {
  const TRect near{0, 0, 40, 30};
  const TRect offset{5, 4, 33, 22};
  const TRect farCorner{Int32Max - 40, Int32Min, Int32Max, Int32Min + 30};
  const std::vector<TStrokeCase> strokes = {
      {"right", {8, 10}, {30, 10}, near},
      {"down", {12, 3}, {12, 25}, near},
      {"falling diagonal", {5, 5}, {25, 25}, near},
      {"rising diagonal", {25, 5}, {5, 25}, near},
      {"shallow", {4, 8}, {33, 15}, near},
      {"steep", {20, 2}, {14, 27}, near},
      {"a dot", {18, 14}, {18, 14}, near},
      {"over the right edge", {31, 20}, {44, 17}, near},
      {"over the left and top edges", {-3, 4}, {6, -5}, near},
      {"beside the right edge", {41, 3}, {41, 20}, near},
      {"across bounds that do not start at 0", {1, 2}, {38, 27}, offset},
      {"beside bounds that do not start at 0", {3, 2}, {3, 27}, offset},
      {"far beyond the bounds", {-50000, 12}, {50000, 16}, near},
      {"at the extremes of int", {Int32Min, 15}, {Int32Max, 15}, near},
      {"steep, between the extremes of int", {30, Int32Min}, {10, Int32Max}, near},
      {"ends just inside 2^28", {-(1 << 28) + 1, 3}, {(1 << 28) - 1, 27}, near},
      {"ends at 2^28", {-(1 << 28), 3}, {1 << 28, 27}, near},
      {"in the corner of int",
       {Int32Max - 35, Int32Min + 2},
       {Int32Max - 3, Int32Min + 21},
       farCorner},
      {"into the corner of int", {0, 0}, {Int32Max, Int32Min}, farCorner},
  };
  for (const int penWidth : {1, 2, 3, 4, 5, 6, 8}) {
    for (const auto& [what, from, to, bounds] : strokes) {
      SCOPED_TRACE(what + ", pen " + std::to_string(penWidth));
      std::vector<std::vector<bool>> traced(static_cast<std::size_t>(bounds.Height()),
                                            std::vector<bool>(bounds.Width()));
      long long lastRow = static_cast<long long>(bounds.Top) - 1;
      TraceWideStroke(from, to, penWidth, bounds, [&](int y, int left, int right) {
        ASSERT_GT(y, lastRow);
        ASSERT_LT(y, bounds.Bottom);
        ASSERT_GE(left, bounds.Left);
        ASSERT_LT(left, right);
        ASSERT_LE(right, bounds.Right);
        lastRow = y;
        for (int x = left; x < right; ++x) traced[y - bounds.Top][x - bounds.Left] = true;
      });
      for (int y = 0; y < bounds.Height(); ++y)
        for (int x = 0; x < bounds.Width(); ++x)
          ASSERT_EQ(traced[y][x], InStroke(from, to, penWidth, bounds.Left + x, bounds.Top + y))
              << "at " << bounds.Left + x << ", " << bounds.Top + y;
    }
  }
}

TEST(TraceWideStroke, APenNarrowerThanOneIsOneAndAWiderPenThanTheLimitIsRefused) {
  const auto runs = [](int width) {
    std::vector<TRun> traced;
    TraceWideStroke({2, 3}, {17, 9}, width, {0, 0, 20, 12}, [&](int y, int left, int right) {
      traced.push_back({y, left, right});
    });
    return traced;
  };
  EXPECT_EQ(runs(0), runs(1));
  EXPECT_EQ(runs(-5), runs(1));
  EXPECT_NE(runs(2), runs(1));
  EXPECT_NO_THROW(runs(MaxPenWidth));
  EXPECT_THROW(runs(MaxPenWidth + 1), std::invalid_argument);
}

// Crosses that reach out of the buffer, overlap each other and meet themselves; number 5's is a
// dot and 6's lies wholly outside. The rest are the same stroke twice.
TCrosses SomeCrosses() {
  TCrosses crosses;
  for (int number = 1; number <= LastNumber; ++number) {
    const TStroke stroke{{number % 7 * 5, number / 7 * 4},
                         {number % 7 * 5 + 9, number / 7 * 4 + 3}};
    crosses[number - 1] = {stroke, stroke};
  }
  crosses[0] = {TStroke{{2, 2}, {20, 20}}, TStroke{{20, 2}, {2, 20}}};
  crosses[1] = {TStroke{{10, 2}, {30, 20}}, TStroke{{30, 2}, {10, 20}}};
  crosses[2] = {TStroke{{-5, 25}, {40, 40}}, TStroke{{35, -3}, {44, 45}}};
  crosses[4] = {TStroke{{20, 30}, {20, 30}}, TStroke{{20, 30}, {20, 30}}};
  crosses[5] = {TStroke{{-9, -9}, {-9, 60}}, TStroke{{-9, 60}, {60, 60}}};
  return crosses;
}

bool InCross(const TCrosses& crosses, int number, int penWidth, int x, int y) {
  for (const TStroke& stroke : crosses[number - 1])
    if (InStroke(stroke.From, stroke.To, penWidth, x, y)) return true;
  return false;
}

// A number's runs are exactly its cross's pixels in the buffer, sorted, none overlapping or
// touching another, for crosses of their own and for the ticket's at a few sizes.
TEST(TCrossPixels, RunsHoldEachPixelOfTheCrossOnceInOrder) {
  struct TCase {
    std::string What;
    int Width;
    int Height;
    TCrosses Crosses;
    int PenWidth;
  };
  std::vector<TCase> cases;
  for (const int penWidth : {1, 3, 4})
    cases.push_back({"some crosses", 40, 32, SomeCrosses(), penWidth});
  for (const auto& [width, height] : {std::pair{5, 5}, {36, 41}, {236, 236}, {300, 40}}) {
    const TTicketLayout layout(width, height);
    cases.push_back({"the ticket's", width, height, layout.Crosses, 3});
  }
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.What + " at " + std::to_string(test.Width) + " x " +
                 std::to_string(test.Height) + ", pen " + std::to_string(test.PenWidth));
    TOwnedBuffer buffer(test.Width, test.Height, 0xFF000000);
    const TCrossPixels saved(buffer.View(), test.Crosses, test.PenWidth);
    EXPECT_EQ(saved.Width(), test.Width);
    EXPECT_EQ(saved.Height(), test.Height);
    for (int number = FirstNumber; number <= LastNumber; ++number) {
      SCOPED_TRACE(number);
      std::vector<std::vector<bool>> covered(test.Height, std::vector<bool>(test.Width));
      const TRun* previous = nullptr;
      for (const TRun& run : saved.Runs(number)) {
        ASSERT_TRUE(run.Row >= 0 && run.Row < test.Height && run.Left >= 0 &&
                    run.Left < run.Right && run.Right <= test.Width);
        if (previous != nullptr) {
          ASSERT_TRUE(previous->Row < run.Row ||
                      (previous->Row == run.Row && previous->Right < run.Left));
        }
        previous = &run;
        for (int x = run.Left; x < run.Right; ++x) covered[run.Row][x] = true;
      }
      for (int y = 0; y < test.Height; ++y)
        for (int x = 0; x < test.Width; ++x)
          ASSERT_EQ(covered[y][x], InCross(test.Crosses, number, test.PenWidth, x, y))
              << "at " << x << ", " << y;
    }
  }
}

// Giving a number's cross back sets exactly its pixels to their colours when saved; filling sets
// them to the opaque colour; the pixels beside the buffer's rows stay as they were.
TEST(TCrossPixels, RestoreAndFillSetExactlyTheCrossesPixels) {
  const TCrosses crosses = SomeCrosses();
  constexpr int Width = 40;
  constexpr int Height = 32;
  TOwnedBuffer first(Width, Height, 0x11000000);
  const TCrossPixels saved(first.View(), crosses, 3);
  const TOwnedBuffer changed(Width, Height, 0x22000000);
  for (const int number : {1, 2, 3, 5, 6, 49}) {
    SCOPED_TRACE(number);
    TOwnedBuffer restored = changed;
    saved.Restore(restored.View(), number);
    TOwnedBuffer filled = changed;
    saved.Fill(filled.View(), number, 0xAB12CDEF);
    TOwnedBuffer expectRestored = changed;
    TOwnedBuffer expectFilled = changed;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        if (InCross(crosses, number, 3, x, y)) {
          expectRestored.At(x, y) = first.At(x, y);
          expectFilled.At(x, y) = 0xFF12CDEF;
        }
    EXPECT_EQ(restored.Store, expectRestored.Store);
    EXPECT_EQ(filled.Store, expectFilled.Store);
  }
}

// The runs of several numbers copy exactly the pixels of their crosses: what a tick shows.
TEST(TCrossPixels, TheRunsOfSeveralNumbersCopyExactlyTheirCrosses) {
  const TCrosses crosses = SomeCrosses();
  constexpr int Width = 40;
  constexpr int Height = 32;
  TOwnedBuffer from(Width, Height, 0x33000000);
  const TCrossPixels saved(from.View(), crosses, 3);
  for (const std::vector<int>& numbers :
       {std::vector<int>{}, {1}, {1, 2}, {2, 1, 3, 6}, {5, 5}, {7, 14, 21, 28, 35, 42, 49, 1}}) {
    SCOPED_TRACE(::testing::PrintToString(numbers));
    TOwnedBuffer to(Width, Height, 0x44000000);
    TOwnedBuffer expected = to;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        for (const int number : numbers)
          if (InCross(crosses, number, 3, x, y)) expected.At(x, y) = from.At(x, y);
    CopyRuns(from.View(), to.View(), saved.Runs(numbers));
    EXPECT_EQ(to.Store, expected.Store);
  }
}

// The bands hold every pixel of the crosses, sorted and joined, and lie close around the strokes:
// on the ticket at a large size they cover a few times the crosses' pixels, not the cells.
TEST(TCrossPixels, BandsHoldTheCrossesPixelsCloselyInFewRectangles) {
  const TTicketLayout layout(1000, 700);
  TOwnedBuffer buffer(1000, 700, 0);
  const TCrossPixels saved(buffer.View(), layout.Crosses, 3);
  // Bands of one row are the runs; taller ones hold a few pixels beside the stroke for each on it.
  for (const auto& [bandHeight, spare] : {std::pair{1, 1}, {5, 4}, {32, 12}}) {
    for (const std::vector<int>& numbers :
         {std::vector<int>{}, {25}, {1, 2, 8, 9}, {1, 7, 43, 49, 25, 13, 2, 9, 16, 23, 30, 37}}) {
      SCOPED_TRACE(::testing::PrintToString(numbers) + ", bands of " + std::to_string(bandHeight));
      const std::vector<TRun> bands = saved.Bands(numbers, bandHeight);
      for (std::size_t band = 1; band < bands.size(); ++band)
        ASSERT_TRUE(
            bands[band - 1].Row < bands[band].Row ||
            (bands[band - 1].Row == bands[band].Row && bands[band - 1].Right < bands[band].Left));
      long long pixels = 0;
      for (const TRun& run : saved.Runs(numbers)) {
        pixels += run.Right - run.Left;
        ASSERT_TRUE(std::any_of(bands.begin(), bands.end(),
                                [&](const TRun& span) {
                                  return span.Row == run.Row / bandHeight &&
                                         span.Left <= run.Left && run.Right <= span.Right;
                                }))
            << run.Row << ": " << run.Left << " to " << run.Right;
      }
      long long area = 0;
      for (const TRun& span : bands) area += (span.Right - span.Left) * bandHeight;
      EXPECT_LE(area, spare * pixels);
      EXPECT_LE(bands.size(), 2 * numbers.size() * (700 / 7 / bandHeight + 2));
    }
  }
  EXPECT_THROW(saved.Bands(std::vector<int>{1}, 0), std::invalid_argument);
}

// A buffer of another size, a number outside 1..49 and a copy between two sizes raise and change
// nothing.
TEST(TCrossPixels, ContractViolationsRaiseAndChangeNothing) {
  TOwnedBuffer buffer(40, 32, 0x55000000);
  const TCrossPixels saved(buffer.View(), SomeCrosses(), 3);
  for (const int number : {0, -1, 50, Int32Min}) {
    SCOPED_TRACE(number);
    EXPECT_THROW(saved.Runs(number), std::invalid_argument);
    EXPECT_THROW(saved.Restore(buffer.View(), number), std::invalid_argument);
    EXPECT_THROW(saved.Fill(buffer.View(), number, clBlue), std::invalid_argument);
    EXPECT_THROW(saved.Runs(std::vector<int>{1, number}), std::invalid_argument);
  }
  for (const auto& [width, height] : {std::pair{41, 32}, {40, 31}, {39, 32}, {0, 0}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    TOwnedBuffer other(width, height, 0x66000000);
    const TOwnedBuffer before = other;
    EXPECT_THROW(saved.Restore(other.View(), 1), std::invalid_argument);
    EXPECT_THROW(saved.Fill(other.View(), 1, clBlue), std::invalid_argument);
    EXPECT_THROW(CopyRuns(buffer.View(), other.View(), saved.Runs(1)), std::invalid_argument);
    EXPECT_EQ(other.Store, before.Store);
  }
  const TCrossPixels none;
  TOwnedBuffer empty(0, 0, 0);
  EXPECT_TRUE(none.Runs(1).empty());
  EXPECT_NO_THROW(none.Restore(empty.View(), 49));
  EXPECT_THROW(none.Fill(buffer.View(), 1, clBlue), std::invalid_argument);
}

}  // namespace
}  // namespace zahlwerk
