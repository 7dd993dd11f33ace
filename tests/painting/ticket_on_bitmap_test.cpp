// The whole ticket painted on the bitmap, and a tick as the window does it: the empty ticket's
// pixels given back under the crosses that go and the next tip's crosses set over the picture of
// the tip before must give the whole paint of the next tip, pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/geometry.hpp"
#include "model/tip.hpp"
#include "painting/changed_parts.hpp"
#include "painting/painting.hpp"
#include "platform/graphics/bitmap.hpp"
#include "support/ticket_236.hpp"

namespace zahlwerk {
namespace {

TColor PixelAt(const TBitmap& bitmap, int x, int y) {
  return bitmap.Image().pixel(x, y) & 0xFFFFFF;
}

void PaintWhole(TBitmap& bitmap, const TTip& tip) {
  PaintTicket(bitmap.Canvas(), TTicketLayout(bitmap.Width(), bitmap.Height()), tip);
}

bool IsRed(TColor pixel) {
  return pixel == clRed;
}
// A label pixel: red anti-aliased onto white.
bool IsLabelShade(TColor pixel) {
  return (pixel >> 16) == 0xFF && ((pixel >> 8) & 0xFF) == (pixel & 0xFF) && pixel != clWhite;
}

class Ticket236 : public testing::Test {
 protected:
  TBitmap Bitmap;
  void Paint(const TTip& tip) {
    Bitmap.SetSize(236, 236);
    TCanvas& canvas = Bitmap.Canvas();
    canvas.Pen = {.Color = clBlack, .Width = 1};
    canvas.Brush.Color = clBlack;
    canvas.Rectangle(0, 0, 236, 236);
    PaintWhole(Bitmap, tip);
  }
  TColor At(int x, int y) const { return PixelAt(Bitmap, x, y); }
  // Which cell's box holds (x, y), as a number, or 0 outside every box.
  static int BoxAt(int x, int y) {
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 7; ++col)
        if (x >= Edges236[col][0] && x < Edges236[col][1] && y >= Edges236[row][0] &&
            y < Edges236[row][1])
          return NumberAt(row, col);
    return 0;
  }
  static bool OnOutline(int x, int y) {
    const int number = BoxAt(x, y);
    if (number == 0) return false;
    const auto [left, right] = Edges236[ColumnOf(number)];
    const auto [top, bottom] = Edges236[RowOf(number)];
    return x == left || x == right - 1 || y == top || y == bottom - 1;
  }
};

TEST_F(Ticket236, WithoutATipShowsFrameBoxesAndLabelsInsideTheirBoxes) {
  Paint(TTip{});
  std::array<int, 50> labelPixels{};
  for (int y = 0; y < 236; ++y) {
    for (int x = 0; x < 236; ++x) {
      const TColor pixel = At(x, y);
      const bool edge = x == 0 || y == 0 || x == 235 || y == 235;
      if (edge || OnOutline(x, y)) {
        ASSERT_EQ(pixel, clRed) << x << ", " << y;
      } else if (BoxAt(x, y) == 0) {
        ASSERT_EQ(pixel, clWhite) << x << ", " << y;
      } else {
        ASSERT_TRUE(pixel == clWhite || IsLabelShade(pixel)) << x << ", " << y;
        labelPixels[BoxAt(x, y)] += IsRed(pixel);
      }
    }
  }
  for (int number = 1; number <= 49; ++number) EXPECT_GT(labelPixels[number], 5) << number;
}

TEST_F(Ticket236, CrossesTheTipInBlueThreePixelsWideAndLeavesTheNumbersVisible) {
  const TTip tip{{49, 1, 25, 7, 43, 13}};
  Paint(tip);
  std::array<bool, 50> crossed{};
  for (int slot = 1; slot <= 6; ++slot) crossed[tip[slot]] = true;
  std::array<int, 50> redPixels{};
  for (int y = 1; y < 235; ++y) {
    for (int x = 1; x < 235; ++x) {
      const TColor pixel = At(x, y);
      if (pixel == clBlue) {
        // Within the round ends of a crossed box's diagonals.
        bool near = false;
        for (int dx = -2; dx <= 2; ++dx)
          for (int dy = -2; dy <= 2; ++dy) near = near || crossed[BoxAt(x + dx, y + dy)];
        ASSERT_TRUE(near) << x << ", " << y;
      }
      if (!OnOutline(x, y) && IsRed(pixel)) ++redPixels[BoxAt(x, y)];
    }
  }
  for (int slot = 1; slot <= 6; ++slot) {
    const int number = tip[slot];
    SCOPED_TRACE(number);
    EXPECT_GT(redPixels[number], 5);
    const auto [left, right] = Edges236[ColumnOf(number)];
    const auto [top, bottom] = Edges236[RowOf(number)];
    // A quarter of the way along each diagonal: the centre and one pixel either side across
    // the stroke are blue, two pixels across are not.
    const int step = (right - left) / 4;
    for (const auto [x, y, across] :
         {std::array{left + step, top + step, 1}, std::array{left + step, bottom - step, -1}}) {
      EXPECT_EQ(At(x, y), clBlue);
      EXPECT_EQ(At(x + 1, y - across), clBlue);
      EXPECT_EQ(At(x - 1, y + across), clBlue);
      EXPECT_NE(At(x + 2, y - 2 * across), clBlue);
      EXPECT_NE(At(x - 2, y + 2 * across), clBlue);
    }
    // The round ends reach past the box's corners.
    EXPECT_EQ(At(left - 1, top - 1), clBlue);
    EXPECT_EQ(At(right, bottom), clBlue);
    EXPECT_EQ(At(left - 1, bottom), clBlue);
    EXPECT_EQ(At(right, top - 1), clBlue);
  }
}

TEST(PaintTicketOnBitmap, RepaintsEverythingOnEveryCall) {
  TBitmap bitmap;
  bitmap.SetSize(236, 236);
  PaintWhole(bitmap, TTip{{1, 2, 3, 4, 5, 6}});
  const QImage first = bitmap.Image().copy();
  PaintWhole(bitmap, TTip{{49, 48, 47, 46, 45, 44}});
  PaintWhole(bitmap, TTip{{1, 2, 3, 4, 5, 6}});
  EXPECT_EQ(bitmap.Image(), first);
  PaintWhole(bitmap, TTip{});
  for (int y = 0; y < 236; ++y)
    for (int x = 0; x < 236; ++x) ASSERT_NE(PixelAt(bitmap, x, y), clBlue) << x << ", " << y;
}

// The labels sit on white cells at negative anchors and the crosses shrink to dots, all over the
// frame's top-left corner.
TEST(PaintTicketOnBitmap, BothMetricsZeroLeaveTheFrameAndTheLabelsAtTheCorner) {
  TBitmap bitmap;
  bitmap.SetSize(30, 20);
  PaintTicket(bitmap.Canvas(), TTicketLayout(30, 20, {}), TTip{{1, 2, 3, 4, 5, 49}});
  EXPECT_EQ(PixelAt(bitmap, 29, 0), clRed);
  EXPECT_EQ(PixelAt(bitmap, 0, 19), clRed);
  EXPECT_EQ(PixelAt(bitmap, 29, 19), clRed);
  EXPECT_EQ(PixelAt(bitmap, 15, 10), clWhite);
  EXPECT_EQ(PixelAt(bitmap, 0, 0), clBlue);
}

struct TickCase {
  int Width;
  int Height;
  int Ticks;
};

// Whether the picture has `expected`'s pixels, and if not where the first difference lies.
testing::AssertionResult SamePixels(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size()) return testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < actual.height(); ++y) {
    if (std::memcmp(actual.constScanLine(y), expected.constScanLine(y), 4 * actual.width()) == 0)
      continue;
    for (int x = 0; x < actual.width(); ++x) {
      if (actual.pixel(x, y) != expected.pixel(x, y))
        return testing::AssertionFailure() << "first at " << x << ", " << y;
    }
  }
  return testing::AssertionSuccess();
}

// The window's picture of the ticket: a whole paint paints the empty ticket and saves its pixels
// under every cross, and a tick gives the crosses that go those pixels back; both then set the
// tip's crosses to the crosses' colour.
class TShownTicket {
 public:
  TShownTicket(int width, int height) : Layout(width, height) { Picture.SetSize(width, height); }

  void PaintWhole(const TTip& tip) {
    PaintTicket(Picture.Canvas(), Layout, TTip{});
    Crosses = TCrossPixels(Picture.Pixels(), Layout.Crosses, CrossPenWidth);
    Shown = {};
    Tick(tip);
  }

  void Tick(const TTip& tip) {
    ChangeCrosses(Crosses, Picture.Pixels(), Shown, tip);
    Shown = tip;
  }

  // Where the picture changes in a tick to `tip`.
  std::vector<TRun> ChangesTo(const TTip& tip) const {
    return Crosses.Runs(ChangedNumbers(Shown, tip));
  }

  const QImage& Image() const { return Picture.Image(); }

 private:
  TTicketLayout Layout;
  TBitmap Picture;
  TCrossPixels Crosses;
  TTip Shown;
};

// A long seeded run of tips from a whole paint of the first, with the empty tip now and then, a
// tip shown twice (the draw frozen) and a whole paint again now and then, as after a resize: (a)
// every pixel where the whole paints of two tips in a row differ lies in the changed runs, and
// (b) each tick over the picture gives the whole paint of its tip on a fresh bitmap.
class Ticks : public testing::TestWithParam<TickCase> {};

TEST_P(Ticks, GiveTheCrossesThatGoTheTicketBackAndCrossOutTheTip) {
  const int width = GetParam().Width;
  const int height = GetParam().Height;
  const int ticks = GetParam().Ticks;
  TRandom random;
  random.Seed(static_cast<std::uint32_t>(width * 7919 + height));
  const auto paintedWhole = [&](const TTip& tip) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    PaintWhole(*bitmap, tip);
    return bitmap;
  };
  TShownTicket shown(width, height);
  TTip drawn;
  DrawTip(drawn, random);
  TTip before = drawn;
  shown.PaintWhole(before);
  std::unique_ptr<TBitmap> previous = paintedWhole(before);
  ASSERT_TRUE(SamePixels(shown.Image(), previous->Image()));
  for (int tick = 0; tick < ticks; ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    TTip after = before;
    if (tick % 17 == 16) {
      after = TTip{};
    } else if (tick % 11 != 10) {
      DrawTip(drawn, random);
      after = drawn;
    }
    std::vector<bool> changed(static_cast<std::size_t>(width) * height);
    for (const TRun& run : shown.ChangesTo(after))
      for (int x = run.Left; x < run.Right; ++x)
        changed[static_cast<std::size_t>(run.Row) * width + x] = true;
    if (tick % 29 == 28) {
      shown.PaintWhole(after);
    } else {
      shown.Tick(after);
    }
    std::unique_ptr<TBitmap> whole = paintedWhole(after);
    const QImage& was = previous->Image();
    const QImage& is = whole->Image();
    for (int y = 0; y < height; ++y) {
      if (std::memcmp(was.constScanLine(y), is.constScanLine(y), 4 * width) == 0) continue;
      for (int x = 0; x < width; ++x) {
        if (was.pixel(x, y) != is.pixel(x, y)) {
          ASSERT_TRUE(changed[static_cast<std::size_t>(y) * width + x])
              << x << ", " << y << " differs outside the runs";
        }
      }
    }
    ASSERT_TRUE(SamePixels(shown.Image(), is));
    previous = std::move(whole);
    before = after;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Ticks,
    testing::Values(TickCase{0, 0, 20}, TickCase{5, 5, 100}, TickCase{35, 35, 300},
                    TickCase{36, 47, 300}, TickCase{236, 236, 300}, TickCase{300, 40, 200},
                    TickCase{40, 300, 200}, TickCase{1000, 700, 40}, TickCase{1920, 1080, 25}),
    [](const testing::TestParamInfo<TickCase>& info) {
      return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
    });

}  // namespace
}  // namespace zahlwerk
