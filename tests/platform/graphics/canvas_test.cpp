// The drawing state's arithmetic, and the bitmap's canvas pixel by pixel, each operation against a
// picture of its own worked out here: rectangles, lines of every pen width and text.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.hpp"
#include "support/in_stroke.hpp"

namespace zahlwerk {
namespace {

TColor PixelAt(const TBitmap& bitmap, int x, int y) {
  return bitmap.Image().pixel(x, y) & 0xFFFFFF;
}

// The first pixel where the bitmap differs from `expected`, reported with both colours.
void ExpectPicture(const TBitmap& bitmap, const std::function<TColor(int x, int y)>& expected) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      ASSERT_EQ(PixelAt(bitmap, x, y), expected(x, y)) << "at " << x << ", " << y;
}

TEST(TFont, SizeSurvivesTheRoundTripThroughHeight) {
  for (const int pixelsPerInch : {72, 96, 120, 144}) {
    for (int size = -200; size <= 200; ++size) {
      TFont font{.PixelsPerInch = pixelsPerInch};
      font.SetSize(size);
      ASSERT_EQ(font.Size(), size) << size << " points at " << pixelsPerInch;
    }
  }
  TFont font{.PixelsPerInch = 96};
  font.SetSize(-20);
  EXPECT_EQ(font.Height, 27);
  font.SetSize(8);
  EXPECT_EQ(font.Height, -11);
  font.Height = 0;
  EXPECT_EQ(font.Size(), 0);
}

struct RectangleCase {
  const char* What;
  TRect Corners;
  int PenWidth;
};

// The expected picture: the corners put in order, the outline a band min(max(1, pen), width,
// height) pixels wide inside the rectangle, the interior inside that; white elsewhere.
TEST(Rectangle, OutlinesWithThePenAndFillsWithTheBrushRightAndBottomExclusive) {
  const std::vector<RectangleCase> cases = {
      {"in the middle", {3, 2, 12, 9}, 1},
      {"right to left", {12, 2, 3, 9}, 1},
      {"bottom to top", {3, 9, 12, 2}, 1},
      {"both reversed", {12, 9, 3, 2}, 1},
      {"a pen of width 0 draws one pixel", {3, 2, 12, 9}, 0},
      {"a wide pen", {3, 2, 12, 9}, 3},
      {"a pen wider than half the height", {3, 2, 15, 7}, 3},
      {"a pen wider than the rectangle", {3, 2, 5, 12}, 4},
      {"one pixel wide", {6, 1, 7, 12}, 1},
      {"up to the right and bottom edges", {10, 8, 20, 16}, 2},
      {"over the right and bottom edges", {10, 8, 21, 17}, 2},
      {"over every edge", {-4, -3, 25, 19}, 1},
      {"empty across", {5, 5, 5, 9}, 1},
      {"empty down", {5, 5, 9, 5}, 1},
      {"wholly outside", {22, 3, 30, 9}, 1},
      {"at the extremes of int", {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647}, 1},
  };
  for (const auto& [what, corners, penWidth] : cases) {
    SCOPED_TRACE(what);
    TBitmap bitmap;
    bitmap.SetSize(20, 16);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen = {.Color = clRed, .Width = penWidth};
    canvas.Brush.Color = clBlue;
    canvas.Rectangle(corners.Left, corners.Top, corners.Right, corners.Bottom);
    const long long left = std::min(corners.Left, corners.Right);
    const long long right = std::max(corners.Left, corners.Right);
    const long long top = std::min(corners.Top, corners.Bottom);
    const long long bottom = std::max(corners.Top, corners.Bottom);
    const long long band =
        std::min({std::max(1LL, static_cast<long long>(penWidth)), right - left, bottom - top});
    ExpectPicture(bitmap, [&](int x, int y) {
      if (x < left || x >= right || y < top || y >= bottom) return clWhite;
      const bool outline =
          x < left + band || x >= right - band || y < top + band || y >= bottom - band;
      return outline ? clRed : clBlue;
    });
  }
}

struct LineCase {
  const char* What;
  TPoint From;
  TPoint To;
};

// Exactly the pixels whose centre lies within half the pen's width of the segment between the
// end pixels' centres, for a one-pixel pen too.
TEST(LineTo, AWidePenSetsThePixelsWithinHalfItsWidthOfTheSegment) {
  const std::vector<LineCase> strokes = {
      {"right", {8, 10}, {30, 10}},
      {"down", {12, 3}, {12, 25}},
      {"falling diagonal", {5, 5}, {25, 25}},
      {"rising diagonal", {25, 5}, {5, 25}},
      {"shallow", {4, 8}, {33, 15}},
      {"steep", {20, 2}, {14, 27}},
      {"a dot", {18, 14}, {18, 14}},
      {"up to the right edge", {30, 6}, {39, 9}},
      {"over the right edge", {31, 20}, {44, 17}},
      {"over the left and top edges", {-3, 4}, {6, -5}},
      {"over the bottom edge", {9, 26}, {13, 33}},
      {"beside the right edge", {41, 3}, {41, 20}},
      {"far beyond the bitmap", {-50000, 12}, {50000, 16}},
      {"at the extremes of int", {-2147483647 - 1, 15}, {2147483647, 15}},
      {"steep, between the extremes of int", {30, -2147483647 - 1}, {10, 2147483647}},
      {"ends just inside 2^28", {-(1 << 28) + 1, 3}, {(1 << 28) - 1, 27}},
      {"ends at 2^28", {-(1 << 28), 3}, {1 << 28, 27}},
  };
  constexpr int Width = 40;
  constexpr int Height = 30;
  for (const int penWidth : {1, 2, 3, 4, 5, 6, 8}) {
    for (const auto& [what, from, to] : strokes) {
      SCOPED_TRACE(std::string(what) + ", pen " + std::to_string(penWidth));
      TBitmap bitmap;
      bitmap.SetSize(Width, Height);
      TCanvas& canvas = bitmap.Canvas();
      canvas.Pen = {.Color = clBlue, .Width = penWidth};
      canvas.MoveTo(from.X, from.Y);
      canvas.LineTo(to.X, to.Y);
      EXPECT_EQ(canvas.PenPos, to);
      ExpectPicture(bitmap, [&](int x, int y) {
        return InStroke(from, to, penWidth, x, y) ? clBlue : clWhite;
      });
    }
  }
}

TEST(TextMetrics, HeightIsTheCellAndWidthTheSumOfAdvances) {
  TBitmap bitmap;
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font.Name = "Arial";
  for (const int height : {-100, -20, -11, -1, 0, 1, 15, 27, 300}) {
    SCOPED_TRACE(height);
    canvas.Font.Height = height;
    const int cell = canvas.TextHeight("88");
    EXPECT_GT(cell, 0);
    for (const char* text : {"1", "4", "49", "7"}) EXPECT_EQ(canvas.TextHeight(text), cell);
    if (height > 0) {
      EXPECT_EQ(cell, height);
    }
    if (height < -1) {
      EXPECT_GT(cell, -height);
    }
    EXPECT_EQ(canvas.TextWidth("49"), canvas.TextWidth("4") + canvas.TextWidth("9"));
    EXPECT_EQ(canvas.TextWidth(""), 0);
  }
}

// The default size is an em of 8 points at the bitmap's resolution: 11 pixels at 96 pixels an
// inch, 16 at 144.
TEST(TextMetrics, HeightZeroIsAnEmOfEightPointsAtTheBitmapsResolution) {
  for (const auto& [pixelsPerInch, em] : {std::pair{96, 11}, std::pair{144, 16}}) {
    TBitmap bitmap(pixelsPerInch);
    TCanvas& canvas = bitmap.Canvas();
    EXPECT_EQ(canvas.Font.PixelsPerInch, pixelsPerInch);
    canvas.Font.Height = -em;
    const int height = canvas.TextHeight("8");
    const int width = canvas.TextWidth("12345");
    canvas.Font.Height = 0;
    EXPECT_EQ(canvas.TextHeight("8"), height);
    EXPECT_EQ(canvas.TextWidth("12345"), width);
  }
  TBitmap bitmap;
  TCanvas& canvas = bitmap.Canvas();
  const int small = canvas.TextHeight("8");
  canvas.Font.PixelsPerInch = 144;
  EXPECT_GT(canvas.TextHeight("8"), small) << "the same font at another resolution";
}

TEST(TextMetrics, GrowWithTheFont) {
  TBitmap bitmap;
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font.Height = -20;
  const int small = canvas.TextWidth("88");
  canvas.Font.Height = -200;
  EXPECT_GT(canvas.TextWidth("88"), 8 * small);
}

struct TextCase {
  const char* What;
  int Size;
  TPoint At;
  const char* Text;
  int FontHeight;
  int LeastRed;
};

// The cell, text width by cell height at the anchor, is the brush with the glyphs on it, and
// nothing outside it changes: the glyphs are clipped to the bitmap and to the cell.
TEST(TextOut, FillsTheTextCellWithTheBrushAndMovesThePen) {
  const std::vector<TextCase> cases = {
      {"inside", 120, {10, 20}, "48", -40, 101},
      {"over the left and top edges", 20, {-15, -12}, "49", -30, 0},
      {"over the right and bottom edges", 30, {14, 12}, "48", -30, 10},
      {"a large font", 400, {20, 10}, "88", -300, 10000},
      {"a cell height", 120, {10, 20}, "7", 40, 50},
  };
  for (const auto& [what, size, at, text, fontHeight, leastRed] : cases) {
    SCOPED_TRACE(what);
    TBitmap bitmap;
    bitmap.SetSize(size, size);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font = {.Name = "Arial", .Color = clRed, .Height = fontHeight};
    canvas.Brush.Color = clBlue;
    const int width = canvas.TextWidth(text);
    const int height = canvas.TextHeight(text);
    canvas.TextOut(at.X, at.Y, text);
    EXPECT_EQ(canvas.PenPos, (TPoint{at.X + width, at.Y}));
    int red = 0;
    int brush = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const TColor pixel = PixelAt(bitmap, x, y);
        const bool inCell = x >= at.X && x < at.X + width && y >= at.Y && y < at.Y + height;
        ASSERT_EQ(pixel != clWhite, inCell) << x << ", " << y;
        red += pixel == clRed;
        brush += pixel == clBlue;
        // Anti-aliased edges mix the font colour into the brush, nothing else.
        if (inCell) {
          ASSERT_EQ(pixel & 0x00FF00, 0u) << x << ", " << y;
        }
      }
    }
    EXPECT_GE(red, leastRed);
    // Digits leave most of their cell to the brush.
    EXPECT_GE(brush, red);
  }
}

// The glyphs against QPainter's own text in the same QFont: each character drawn on its own at the
// sum of the advances before it, on the baseline the font's ascent below the anchor. A positive
// height asks for a cell: the em scaled by the family's em-to-cell ratio, and the ascent scaled to
// the cell asked for.
TEST(TextOut, DrawsQPaintersGlyphsAtTheAdvancesOnTheFontsBaseline) {
  for (const int height : {-9, -13, -37, -90, 15, 27, 61, 100}) {
    SCOPED_TRACE(height);
    const auto fontOf = [](int pixels) {
      QFont font("Arial");
      font.setPixelSize(pixels);
      font.setStyleStrategy(
          QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
      return font;
    };
    int em = -height;
    QFont font = fontOf(em);
    int ascent = QFontMetrics(font).ascent();
    if (height > 0) {
      const QFontMetricsF large(fontOf(1000));
      em = static_cast<int>(std::lround(height * 1000.0 / (large.ascent() + large.descent())));
      font = fontOf(em);
      const QFontMetrics metrics(font);
      ascent = static_cast<int>(
          std::lround(height * double(metrics.ascent()) / (metrics.ascent() + metrics.descent())));
    }
    constexpr int Width = 260;
    constexpr int Height = 180;
    QImage expected(Width, Height, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
      QPainter painter(&expected);
      painter.setFont(font);
      painter.setPen(QColor(Qt::red));
      int x = 7;
      for (const char character : std::string("4981")) {
        painter.drawText(QPoint(x, 11 + ascent), QString(QChar(character)));
        x += QFontMetrics(font).horizontalAdvance(QChar(character));
      }
    }
    TBitmap bitmap;
    bitmap.SetSize(Width, Height);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font = {.Name = "Arial", .Color = clRed, .Height = height};
    canvas.Brush.Color = clWhite;
    canvas.TextOut(7, 11, "4981");
    ExpectPicture(bitmap, [&](int x, int y) { return expected.pixel(x, y) & 0xFFFFFF; });
  }
}

}  // namespace
}  // namespace zahlwerk
