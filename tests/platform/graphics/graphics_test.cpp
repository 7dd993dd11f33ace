// The drawing state and the bitmap's canvas, pixel by pixel, and the whole ticket painted on it.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/geometry.hpp"
#include "model/tip.hpp"
#include "painting/painting.hpp"
#include "platform/graphics/bitmap.hpp"
#include "support/ticket_236.hpp"

namespace zahlwerk {
namespace {

TColor PixelAt(const TBitmap& bitmap, int x, int y) {
  return bitmap.Image().pixel(x, y) & 0xFFFFFF;
}

void MakeBitmap(TBitmap& bitmap, int width, int height) {
  bitmap.SetWidth(width);
  bitmap.SetHeight(height);
}

void Fill(TBitmap& bitmap, TColor color) {
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen = {.Color = color, .Width = 1};
  canvas.Brush.Color = color;
  canvas.Rectangle(0, 0, bitmap.Width(), bitmap.Height());
}

struct MulDivCase {
  int Number;
  int Numerator;
  int Denominator;
  int Result;
};

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  const std::vector<MulDivCase> cases = {{5, 1, 2, 3},
                                         {-5, 1, 2, -3},
                                         {5, -1, 2, -3},
                                         {-5, -1, 2, 3},
                                         {7, 1, 2, 4},
                                         {1, 1, 3, 0},
                                         {2, 1, 3, 1},
                                         {-2, 1, 3, -1},
                                         {-20, 96, 72, -27},
                                         {-15, 96, 72, -20},
                                         {27, 72, 96, 20},
                                         {8, 96, 72, 11},
                                         {1 << 30, 4, 8, 1 << 29}};
  for (const MulDivCase& c : cases)
    EXPECT_EQ(MulDiv(c.Number, c.Numerator, c.Denominator), c.Result)
        << c.Number << " * " << c.Numerator << " / " << c.Denominator;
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
  int Size;
  TRect Box;
  // The rows checked, every one when empty.
  std::vector<int> Rows;
};

// A box on a frame that covers the bitmap, of another colour than the frame's interior, so that
// it is drawn whole. A bitmap of 2100 x 2100 is larger than the caches and drawn in many bands; the
// pixels are the same.
TEST(Rectangle, OutlinesWithThePenAndFillsWithTheBrushRightAndBottomExclusive) {
  const std::vector<RectangleCase> cases = {
      {40, {3, 3, 30, 30}, {}},
      {2100, {5, 7, 1001, 1003}, {0, 1, 6, 7, 8, 500, 1002, 1003, 2098, 2099}}};
  for (const auto& [size, box, checkedRows] : cases) {
    SCOPED_TRACE(size);
    TBitmap bitmap;
    MakeBitmap(bitmap, size, size);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen = {.Color = clRed, .Width = 1};
    canvas.Brush.Color = clBlue;
    canvas.Rectangle(0, 0, size, size);
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
    std::vector<int> rows = checkedRows;
    if (rows.empty())
      for (int y = 0; y < size; ++y) rows.push_back(y);
    for (const int y : rows) {
      for (int x = 0; x < size; ++x) {
        const bool frame = x == 0 || x == size - 1 || y == 0 || y == size - 1;
        const bool inside = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
        const bool outline =
            inside && (x == box.Left || x == box.Right - 1 || y == box.Top || y == box.Bottom - 1);
        const TColor expected = frame || outline ? clRed : inside ? clWhite : clBlue;
        ASSERT_EQ(PixelAt(bitmap, x, y), expected) << x << ", " << y;
      }
    }
  }
}

// A rectangle whose interior has the colour of the frame's and lies clear of everything drawn
// since the frame is drawn as its outline only, the frame having set its interior already. Each
// case draws something in the box's way first, or gives it a reason to differ from the frame: the
// box's interior must come out whole in its colour all the same. The bitmap held green before.
struct HeldInteriorCase {
  const char* Name;
  int Width;
  int Height;
  int FramePen;
  TColor BoxInterior;
  // Drawn between the frame and the box.
  std::function<void(TCanvas& canvas)> Between;
  TRect Box{20, 20, 60, 50};
};

// Draws each of `rectangles` with a blue interior, then gives the brush back its colour.
std::function<void(TCanvas&)> BlueRectangles(std::vector<TRect> rectangles) {
  return [rectangles](TCanvas& canvas) {
    const TColor brush = canvas.Brush.Color;
    canvas.Brush.Color = clBlue;
    for (const TRect& rectangle : rectangles)
      canvas.Rectangle(rectangle.Left, rectangle.Top, rectangle.Right, rectangle.Bottom);
    canvas.Brush.Color = brush;
  };
}

TEST(Rectangle, AnInteriorOfTheFramesColourComesOutWholeWhateverWasDrawnSince) {
  constexpr TColor yellow = 0xFFFF00;
  constexpr TColor green = 0x00FF00;
  const auto nothing = [](TCanvas&) {};
  std::vector<TRect> manyThenOneUnderTheBox;
  for (int place = 0; place < 5000; ++place)
    manyThenOneUnderTheBox.push_back({1 + place % 2, 60, 3 + place % 2, 62});
  manyThenOneUnderTheBox.push_back({30, 30, 40, 40});
  const std::vector<HeldInteriorCase> cases = {
      {"a rectangle of another colour under the box", 80, 70, 1, yellow,
       BlueRectangles({{30, 30, 40, 40}})},
      {"a text under the box", 80, 70, 1, yellow,
       [](TCanvas& canvas) {
         const TColor brush = canvas.Brush.Color;
         canvas.Font.Color = clBlue;
         canvas.Brush.Color = clWhite;
         canvas.TextOut(25, 25, "49");
         canvas.Brush.Color = brush;
       }},
      {"a thin line across the box", 80, 70, 1, yellow,
       [](TCanvas& canvas) {
         canvas.Pen = {.Color = clBlue, .Width = 1};
         canvas.MoveTo(0, 35);
         canvas.LineTo(79, 35);
         canvas.Pen = {.Color = clRed, .Width = 1};
       }},
      {"a wide pen reaching into the box from outside it", 80, 70, 1, yellow,
       [](TCanvas& canvas) {
         canvas.Pen = {.Color = clBlue, .Width = 9};
         canvas.MoveTo(10, 10);
         canvas.LineTo(17, 17);
         canvas.Pen = {.Color = clRed, .Width = 1};
       }},
      {"a small part inside a larger one drawn before it", 80, 70, 1, yellow,
       BlueRectangles({{2, 2, 78, 68}, {30, 30, 40, 40}})},
      {"a part reaching right out of the one before", 80, 70, 1, yellow,
       BlueRectangles({{2, 30, 15, 40}, {5, 32, 30, 38}})},
      {"a part reaching left out of the one before", 80, 70, 1, yellow,
       BlueRectangles({{65, 30, 78, 40}, {50, 32, 75, 38}})},
      {"a part reaching down out of the one before", 80, 70, 1, yellow,
       BlueRectangles({{30, 2, 40, 15}, {32, 5, 38, 30}})},
      {"a part reaching up out of the one before", 80, 70, 1, yellow,
       BlueRectangles({{30, 55, 40, 68}, {32, 40, 38, 65}})},
      {"more parts than are kept, the last under the box", 80, 70, 1, yellow,
       BlueRectangles(manyThenOneUnderTheBox)},
      {"a box of another colour than the frame's interior", 80, 70, 1, clWhite, nothing},
      {"a box on the frame's wide outline", 80, 70, 25, yellow, nothing},
      // Larger than a second-level cache, where the frame is drawn only where later rectangles
      // cover it; this box does not, its interior left to the frame.
      {"a large box on a large bitmap", 1200, 900, 1, yellow, nothing, {20, 20, 1180, 880}},
      {"a bitmap larger than the caches", 2100, 2100, 1, yellow, nothing, {20, 20, 2000, 2000}}};
  for (const HeldInteriorCase& test : cases) {
    SCOPED_TRACE(test.Name);
    TBitmap bitmap;
    MakeBitmap(bitmap, test.Width, test.Height);
    Fill(bitmap, green);
    (void)bitmap.Image();
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen = {.Color = clRed, .Width = test.FramePen};
    canvas.Brush.Color = yellow;
    canvas.Rectangle(0, 0, test.Width, test.Height);
    canvas.Pen.Width = 1;
    test.Between(canvas);
    canvas.Brush.Color = test.BoxInterior;
    const TRect& box = test.Box;
    canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
    for (int y = box.Top + 1; y < box.Bottom - 1; ++y)
      for (int x = box.Left + 1; x < box.Right - 1; ++x)
        ASSERT_EQ(PixelAt(bitmap, x, y), test.BoxInterior) << x << ", " << y;
    EXPECT_EQ(PixelAt(bitmap, box.Left, box.Top + 5), clRed);
    EXPECT_EQ(PixelAt(bitmap, box.Right - 1, box.Bottom - 1), clRed);
  }
}

TEST(Rectangle, IsClippedToTheBitmap) {
  TBitmap bitmap;
  MakeBitmap(bitmap, 10, 10);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen = {.Color = clRed, .Width = 1};
  canvas.Brush.Color = clBlue;
  canvas.Rectangle(-5, 4, 20, 30);
  EXPECT_EQ(PixelAt(bitmap, 0, 3), clWhite);
  EXPECT_EQ(PixelAt(bitmap, 0, 4), clRed);
  EXPECT_EQ(PixelAt(bitmap, 9, 4), clRed);
  EXPECT_EQ(PixelAt(bitmap, 0, 5), clBlue);
  EXPECT_EQ(PixelAt(bitmap, 9, 9), clBlue);
}

struct ThinLineCase {
  TPoint From;
  TPoint To;
  std::vector<TPoint> Drawn;
};

TEST(LineTo, AOnePixelPenLeavesTheEndPointOut) {
  const std::vector<ThinLineCase> cases = {{{2, 2}, {6, 2}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
                                           {{6, 2}, {2, 2}, {{6, 2}, {5, 2}, {4, 2}, {3, 2}}},
                                           {{3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
                                           {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
                                           {{1, 4}, {4, 1}, {{1, 4}, {2, 3}, {3, 2}}},
                                           {{5, 5}, {5, 5}, {}}};
  for (const ThinLineCase& line : cases) {
    TBitmap bitmap;
    MakeBitmap(bitmap, 8, 8);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen = {.Color = clBlue, .Width = 1};
    canvas.MoveTo(line.From.X, line.From.Y);
    canvas.LineTo(line.To.X, line.To.Y);
    EXPECT_EQ(canvas.PenPos, line.To);
    int blue = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) blue += PixelAt(bitmap, x, y) == clBlue;
    EXPECT_EQ(blue, static_cast<int>(line.Drawn.size()));
    for (const TPoint p : line.Drawn) EXPECT_EQ(PixelAt(bitmap, p.X, p.Y), clBlue);
  }
}

struct WideStrokeCase {
  const char* What;
  std::vector<TStroke> Strokes;
  // Whether the pixel at (x, y) of a 30 x 20 bitmap is blue after the strokes.
  bool (*Blue)(int x, int y);
};

// A three-pixel pen is centred on the pixels and has round ends; a stroke too long to keep as a
// shape is traced on the bitmap directly and covers the same rows.
TEST(LineTo, AWidePenIsCentredOnThePixelsAndHasRoundEndsNearOrFarBeyondTheBitmap) {
  const std::vector<WideStrokeCase> cases = {
      {"a short stroke",
       {{{10, 10}, {20, 10}}},
       [](int x, int y) {
         const bool body = x >= 10 && x <= 20 && y >= 9 && y <= 11;
         const bool cap = (x == 9 || x == 21) && y >= 9 && y <= 11;
         return body || cap;
       }},
      {"short strokes that reach out of the bitmap on each side",
       {{{25, 5}, {32, 5}}, {{-3, 15}, {3, 15}}, {{10, -2}, {10, 1}}, {{20, 18}, {20, 24}}},
       [](int x, int y) {
         const bool right = x >= 24 && y >= 4 && y <= 6;
         const bool left = x <= 4 && y >= 14 && y <= 16;
         const bool top = x >= 9 && x <= 11 && y <= 2;
         const bool bottom = x >= 19 && x <= 21 && y >= 17;
         return right || left || top || bottom;
       }},
      {"strokes far beyond the bitmap",
       {{{-50000, 10}, {50000, 10}}, {{4, -60000}, {4, 60000}}},
       [](int x, int y) { return (y >= 9 && y <= 11) || (x >= 3 && x <= 5); }},
  };
  for (const WideStrokeCase& stroke : cases) {
    SCOPED_TRACE(stroke.What);
    TBitmap bitmap;
    MakeBitmap(bitmap, 30, 20);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen = {.Color = clBlue, .Width = 3};
    for (const TStroke& line : stroke.Strokes) {
      canvas.MoveTo(line.From.X, line.From.Y);
      canvas.LineTo(line.To.X, line.To.Y);
      EXPECT_EQ(canvas.PenPos, line.To);
    }
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x)
        ASSERT_EQ(PixelAt(bitmap, x, y), stroke.Blue(x, y) ? clBlue : clWhite) << x << ", " << y;
  }
}

TEST(TextMetrics, HeightIsTheCellAndWidthTheSumOfAdvances) {
  TBitmap bitmap;
  MakeBitmap(bitmap, 10, 10);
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

TEST(TextMetrics, HeightZeroIsAnEmOfEightPoints) {
  TBitmap bitmap;
  MakeBitmap(bitmap, 10, 10);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font.Height = -MulDiv(DefaultFontPoints, canvas.Font.PixelsPerInch, 72);
  const int height = canvas.TextHeight("8");
  const int width = canvas.TextWidth("12345");
  canvas.Font.Height = 0;
  EXPECT_EQ(canvas.TextHeight("8"), height);
  EXPECT_EQ(canvas.TextWidth("12345"), width);
}

TEST(TextMetrics, GrowWithTheFont) {
  TBitmap bitmap;
  MakeBitmap(bitmap, 10, 10);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font.Height = -20;
  const int small = canvas.TextWidth("88");
  canvas.Font.Height = -200;
  EXPECT_GT(canvas.TextWidth("88"), 8 * small);
}

struct TextCase {
  int Size;
  TPoint At;
  const char* Text;
  int FontHeight;
  int LeastRed;
};

// The cell is clipped to the bitmap where it reaches beyond it.
TEST(TextOut, FillsTheTextCellWithTheBrushAndMovesThePen) {
  const std::vector<TextCase> cases = {{120, {10, 20}, "48", -40, 101},
                                       {20, {-15, -12}, "49", -30, 0}};
  for (const auto& [size, at, text, fontHeight, leastRed] : cases) {
    SCOPED_TRACE(text);
    TBitmap bitmap;
    MakeBitmap(bitmap, size, size);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font = {.Name = "Arial", .Color = clRed, .Height = fontHeight};
    canvas.Brush.Color = clBlue;
    const int width = canvas.TextWidth(text);
    const int height = canvas.TextHeight(text);
    canvas.TextOut(at.X, at.Y, text);
    EXPECT_EQ(canvas.PenPos, (TPoint{at.X + width, at.Y}));
    int red = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const TColor pixel = PixelAt(bitmap, x, y);
        const bool inCell = x >= at.X && x < at.X + width && y >= at.Y && y < at.Y + height;
        ASSERT_EQ(pixel != clWhite, inCell) << x << ", " << y;
        red += pixel == clRed;
        // Anti-aliased edges mix the font colour into the brush, nothing else.
        if (inCell) {
          ASSERT_EQ(pixel & 0x00FF00, 0u) << x << ", " << y;
        }
      }
    }
    EXPECT_GE(red, leastRed);
  }
}

// The canvas keeps the finished pixels of small text cells and draws them again from there. Each
// cell must still come out as on a canvas that never drew before, whatever the canvas kept: other
// texts at the same place in the paint before, other colours, and more texts than it keeps, some
// of them let go while the paint that asked for them is still waiting to be drawn.
TEST(TextOut, ACellComesOutAsOnAFreshCanvasWhateverTheCanvasDrewBefore) {
  constexpr int Texts = 80;
  constexpr int Width = 400;
  constexpr int Height = 200;
  const auto placeOf = [](int index) { return TPoint{(index % 10) * 40, (index / 10) * 24}; };
  const auto draw = [&](TBitmap& bitmap, int index, std::string_view text, TColor color,
                        TColor brush) {
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font = {.Name = "Arial", .Color = color, .Height = -14};
    canvas.Brush.Color = brush;
    canvas.TextOut(placeOf(index).X, placeOf(index).Y, text);
  };
  struct Paint {
    bool Descending;
    TColor Color;
    TColor Brush;
  };
  TBitmap bitmap;
  MakeBitmap(bitmap, Width, Height);
  for (const auto& [descending, color, brush] :
       {Paint{false, clRed, clWhite}, Paint{true, clRed, clWhite},
        Paint{false, clBlue, TColor{0xFFFF00}}}) {
    Fill(bitmap, clWhite);
    std::vector<std::string> texts;
    for (int index = 0; index < Texts; ++index) {
      texts.push_back(std::to_string(descending ? Texts - index : index + 1));
      draw(bitmap, index, texts.back(), color, brush);
    }
    const QImage& drawn = bitmap.Image();
    for (int index = 0; index < Texts; ++index) {
      SCOPED_TRACE(texts[index]);
      TBitmap fresh;
      MakeBitmap(fresh, Width, Height);
      Fill(fresh, clWhite);
      draw(fresh, index, texts[index], color, brush);
      const TPoint at = placeOf(index);
      for (int y = at.Y; y < at.Y + 24; ++y)
        for (int x = at.X; x < at.X + 40; ++x)
          ASSERT_EQ(drawn.pixel(x, y), fresh.Image().pixel(x, y)) << x << ", " << y;
    }
  }
}

// A text cell inside a box drawn as its outline only, on the frame's colour, finds its brush
// there already and is drawn as its glyphs only. Each case draws something in the way first, or
// gives the cell a reason to draw its brush: the cell must come out as on a bitmap of its brush's
// colour alone.
struct HeldBrushCase {
  const char* Name;
  // Negative for an em height: small labels come from their composed pixels, large ones glyph by
  // glyph.
  int FontHeight;
  TPoint At;
  TColor Brush;
  // Drawn between the box and the text.
  std::function<void(TCanvas& canvas)> Between;
};

TEST(TextOut, ACellOnABrushThereAlreadyComesOutAsOnItsBrushAlone) {
  constexpr TColor yellow = 0xFFFF00;
  constexpr int width = 300;
  constexpr int height = 200;
  constexpr TRect box{10, 10, 290, 190};
  const auto nothing = [](TCanvas&) {};
  const auto lineAcross = [](TCanvas& canvas) {
    canvas.Pen = {.Color = clBlue, .Width = 3};
    canvas.MoveTo(30, 40);
    canvas.LineTo(250, 60);
  };
  const std::vector<HeldBrushCase> cases = {
      {"a label in the box", -14, {40, 40}, yellow, nothing},
      {"a label over a line inside the box", -14, {40, 40}, yellow, lineAcross},
      {"a label of another brush", -14, {40, 40}, clWhite, nothing},
      {"a label on the box's outline", -14, {5, 40}, yellow, nothing},
      {"a large text in the box", -90, {40, 40}, yellow, nothing},
      {"a large text over a line inside the box", -90, {40, 40}, yellow, lineAcross},
      {"a large text of another brush", -90, {40, 40}, clWhite, nothing}};
  const auto text = [](TCanvas& canvas, const HeldBrushCase& test) {
    canvas.Font = {.Name = "Arial", .Color = clRed, .Height = test.FontHeight};
    canvas.Brush.Color = test.Brush;
    canvas.TextOut(test.At.X, test.At.Y, "49");
  };
  for (const HeldBrushCase& test : cases) {
    SCOPED_TRACE(test.Name);
    TBitmap bitmap;
    MakeBitmap(bitmap, width, height);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen = {.Color = clRed, .Width = 1};
    canvas.Brush.Color = yellow;
    canvas.Rectangle(0, 0, width, height);
    canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
    test.Between(canvas);
    text(canvas, test);
    TBitmap fresh;
    MakeBitmap(fresh, width, height);
    Fill(fresh, test.Brush);
    text(fresh.Canvas(), test);
    const int cellRight = test.At.X + fresh.Canvas().TextWidth("49");
    const int cellBottom = test.At.Y + fresh.Canvas().TextHeight("49");
    for (int y = test.At.Y; y < cellBottom; ++y)
      for (int x = test.At.X; x < cellRight; ++x)
        ASSERT_EQ(PixelAt(bitmap, x, y), PixelAt(fresh, x, y)) << x << ", " << y;
  }
}

TEST(TBitmap, ResizingKeepsTheTopLeftAndWhitensTheRest) {
  TBitmap bitmap;
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
  MakeBitmap(bitmap, 20, 10);
  Fill(bitmap, clRed);
  bitmap.SetWidth(30);
  bitmap.SetHeight(5);
  bitmap.SetHeight(8);
  ASSERT_EQ(bitmap.Image().width(), 30);
  ASSERT_EQ(bitmap.Image().height(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(PixelAt(bitmap, x, y), x < 20 && y < 5 ? clRed : clWhite) << x << ", " << y;
}

TEST(TBitmap, SettingTheSameSizeChangesNothing) {
  TBitmap bitmap;
  MakeBitmap(bitmap, 20, 10);
  Fill(bitmap, clRed);
  bitmap.NoteShown();
  int changes = 0;
  bitmap.OnChange = [&changes] { ++changes; };
  bitmap.SetWidth(20);
  bitmap.SetHeight(10);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(PixelAt(bitmap, 19, 9), clRed);
}

TEST(TBitmap, ReportsOneChangeUntilThePixelsAreShownOrTheChangesTaken) {
  TBitmap bitmap;
  MakeBitmap(bitmap, 20, 10);
  bitmap.NoteShown();
  int changes = 0;
  bitmap.OnChange = [&changes] { ++changes; };
  Fill(bitmap, clRed);
  Fill(bitmap, clBlue);
  EXPECT_EQ(changes, 1);
  (void)bitmap.Image();
  Fill(bitmap, clRed);
  EXPECT_EQ(changes, 1) << "reading the pixels is not showing them";
  bitmap.NoteShown();
  bitmap.Canvas().TextOut(0, 0, "1");
  EXPECT_EQ(changes, 2);
  bitmap.TakeChanges();
  Fill(bitmap, clBlue);
  EXPECT_EQ(changes, 3);
}

TEST(TBitmap, AnImpossibleSizeRaisesAndKeepsTheOldBitmap) {
  TBitmap bitmap;
  MakeBitmap(bitmap, 20, 10);
  Fill(bitmap, clRed);
  try {
    bitmap.SetWidth(1 << 30);
    FAIL() << "no error";
  } catch (const EOutOfResources& error) {
    EXPECT_NE(std::string(error.what()).find("1073741824 x 10"), std::string::npos) << error.what();
  }
  EXPECT_EQ(bitmap.Width(), 20);
  EXPECT_EQ(bitmap.Height(), 10);
  EXPECT_EQ(PixelAt(bitmap, 19, 9), clRed);
  bitmap.Canvas().Rectangle(0, 0, 5, 5);
  EXPECT_EQ(PixelAt(bitmap, 0, 0), clRed);
}

TEST(TBitmap, ASizeThatCannotBeHadInFullKeepsBothDimensionsAndThePixels) {
  TBitmap bitmap;
  bitmap.SetSize(20, 10);
  Fill(bitmap, clRed);
  EXPECT_THROW(bitmap.SetSize(100'000, 100'000), EOutOfResources);
  EXPECT_EQ(bitmap.Width(), 20);
  EXPECT_EQ(bitmap.Height(), 10);
  EXPECT_EQ(PixelAt(bitmap, 19, 9), clRed);
  bitmap.SetSize(30, 5);
  EXPECT_EQ(PixelAt(bitmap, 19, 4), clRed) << "the overlap is kept";
  EXPECT_EQ(PixelAt(bitmap, 20, 0), clWhite) << "the new part is white";
}

TEST(TBitmap, MemoryThatCannotBeHadRaisesAndKeepsTheOldBitmap) {
  TBitmap bitmap;
  bitmap.SetWidth(400'000'000);
  EXPECT_THROW(bitmap.SetHeight(100'000), EOutOfResources);
  EXPECT_EQ(bitmap.Width(), 400'000'000);
  EXPECT_EQ(bitmap.Height(), 0);
  EXPECT_TRUE(bitmap.Image().isNull());
}

TEST(TBitmap, DrawingOnAnEmptyBitmapDoesNothing) {
  TBitmap bitmap;
  TCanvas& canvas = bitmap.Canvas();
  PaintTicket(canvas, 0, 0, 0, 0, TTip{{1, 2, 3, 4, 5, 6}});
  EXPECT_EQ(canvas.PenPos, (TPoint{0, 0}));
  EXPECT_TRUE(bitmap.Image().isNull());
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
    MakeBitmap(Bitmap, 236, 236);
    Fill(Bitmap, clBlack);
    const TCellMetrics metrics = CellMetrics(236, 236);
    PaintTicket(Bitmap.Canvas(), 236, 236, metrics.RowHeight, metrics.ColWidth, tip);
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
  MakeBitmap(bitmap, 236, 236);
  const TCellMetrics metrics = CellMetrics(236, 236);
  PaintTicket(bitmap.Canvas(), 236, 236, metrics.RowHeight, metrics.ColWidth,
              TTip{{1, 2, 3, 4, 5, 6}});
  const QImage first = bitmap.Image().copy();
  PaintTicket(bitmap.Canvas(), 236, 236, metrics.RowHeight, metrics.ColWidth,
              TTip{{49, 48, 47, 46, 45, 44}});
  PaintTicket(bitmap.Canvas(), 236, 236, metrics.RowHeight, metrics.ColWidth,
              TTip{{1, 2, 3, 4, 5, 6}});
  EXPECT_EQ(bitmap.Image(), first);
  PaintTicket(bitmap.Canvas(), 236, 236, metrics.RowHeight, metrics.ColWidth, TTip{});
  for (int y = 0; y < 236; ++y)
    for (int x = 0; x < 236; ++x) ASSERT_NE(PixelAt(bitmap, x, y), clBlue) << x << ", " << y;
}

// Draws on a bitmap one operation at a time: the drawing state is handed on before each operation
// and the pixels read after it, so nothing is ever queued behind another operation. Drawn whole,
// the bitmap is made a column wider and back before each operation, which keeps its pixels but
// lets the canvas know nothing of what they hold, so every operation sets all its pixels.
class OneAtATime final : public TCanvas {
 public:
  explicit OneAtATime(TBitmap& bitmap, bool whole = false) : Bitmap(bitmap), Whole(whole) {}

  void Rectangle(int x1, int y1, int x2, int y2) override {
    Forget();
    Inner().Rectangle(x1, y1, x2, y2);
    Done();
  }
  void TextOut(int x, int y, std::string_view text) override {
    Forget();
    Inner().TextOut(x, y, text);
    Done();
  }
  int TextWidth(std::string_view text) override { return Inner().TextWidth(text); }
  int TextHeight(std::string_view text) override { return Inner().TextHeight(text); }
  void MoveTo(int x, int y) override {
    Inner().MoveTo(x, y);
    PenPos = Bitmap.Canvas().PenPos;
  }
  void LineTo(int x, int y) override {
    Forget();
    Inner().LineTo(x, y);
    Done();
  }

 private:
  TBitmap& Bitmap;
  bool Whole;

  void Forget() {
    if (!Whole) return;
    const int width = Bitmap.Width();
    Bitmap.SetWidth(width + 1);
    Bitmap.SetWidth(width);
  }

  TCanvas& Inner() {
    TCanvas& canvas = Bitmap.Canvas();
    canvas.Pen = Pen;
    canvas.Brush = Brush;
    canvas.Font = Font;
    canvas.PenPos = PenPos;
    return canvas;
  }
  void Done() {
    PenPos = Bitmap.Canvas().PenPos;
    (void)Bitmap.Image();
  }
};

// The canvas draws a paint's operations together, a band of rows at a time, a large rectangle only
// where later ones leave it exposed, and leaves alone what the frame has set already; none of it
// may move a pixel from where drawing each operation on its own puts it, however many paints came
// before.
TEST(PaintTicketOnBitmap, DrawingTogetherGivesThePixelsOfDrawingEachOperationAlone) {
  const std::array<std::array<int, 2>, 5> sizes{
      {{236, 236}, {1000, 37}, {1920, 1080}, {3840, 2160}, {2200, 2500}}};
  for (const auto& [width, height] : sizes) {
    const TCellMetrics metrics = CellMetrics(width, height);
    TBitmap together;
    TBitmap alone;
    MakeBitmap(together, width, height);
    MakeBitmap(alone, width, height);
    OneAtATime oneAtATime(alone);
    for (const TTip& tip : {TTip{{1, 7, 43, 49, 25, 13}}, TTip{}, TTip{{7, 13, 22, 31, 40, 49}}}) {
      PaintTicket(together.Canvas(), width, height, metrics.RowHeight, metrics.ColWidth, tip);
      PaintTicket(oneAtATime, width, height, metrics.RowHeight, metrics.ColWidth, tip);
      ASSERT_TRUE(together.Image() == alone.Image()) << width << " x " << height;
    }
  }
}

// Shapes other than the ticket's on a bitmap too large for the caches, drawn in many bands, each
// paint starting with a rectangle over all of it: outlines wider than a band and reaching out of
// the bitmap, text cells over them and partly outside, rectangles that meet edge to edge, and lines
// under and over all of them. Every pixel must be that of drawing each operation on its own.
TEST(PaintOnALargeBitmap, DrawingTogetherGivesThePixelsOfDrawingEachOperationAlone) {
  constexpr int Width = 2048;
  constexpr int Height = 2100;
  constexpr TColor clYellow = 0xFFFF00;
  constexpr TColor clGreen = 0x00A000;
  const auto rectangle = [](TCanvas& canvas, TColor pen, int penWidth, TColor brush, TRect shape) {
    canvas.Pen = {.Color = pen, .Width = penWidth};
    canvas.Brush.Color = brush;
    canvas.Rectangle(shape.Left, shape.Top, shape.Right, shape.Bottom);
  };
  const auto text = [](TCanvas& canvas, int fontHeight, TColor brush, TPoint at,
                       std::string_view characters) {
    canvas.Font = {.Name = "Arial", .Color = clRed, .Height = fontHeight};
    canvas.Brush.Color = brush;
    canvas.TextOut(at.X, at.Y, characters);
  };
  const auto line = [](TCanvas& canvas, TColor pen, int penWidth, TPoint from, TPoint to) {
    canvas.Pen = {.Color = pen, .Width = penWidth};
    canvas.MoveTo(from.X, from.Y);
    canvas.LineTo(to.X, to.Y);
  };
  const auto frame = [&](TCanvas& canvas, int penWidth) {
    rectangle(canvas, clRed, penWidth, clWhite, {0, 0, Width, Height});
  };
  struct Scene {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
  };
  const std::vector<Scene> scenes = {
      {"wide outlines across the bands' and the bitmap's edges",
       [&](TCanvas& canvas) {
         frame(canvas, 5);
         rectangle(canvas, clBlue, 9, clYellow, {-30, 15, 700, 47});
         rectangle(canvas, clGreen, 17, clWhite, {600, 31, 2100, 2130});
         rectangle(canvas, clBlue, 7, clRed, {100, 100, 110, 400});
         rectangle(canvas, clBlack, 40, clYellow, {-5, 1000, 300, 1063});
       }},
      {"text cells over outlines wider than the gap, partly outside the band and the bitmap",
       [&](TCanvas& canvas) {
         frame(canvas, 1);
         rectangle(canvas, clRed, 40, clWhite, {300, 300, 420, 420});
         text(canvas, -100, clWhite, {310, 310}, "88");
         text(canvas, -120, clYellow, {-20, 5}, "48");
         text(canvas, -120, clWhite, {1990, 2050}, "49");
         rectangle(canvas, clRed, 2, clWhite, {1000, 1000, 1400, 1300});
         text(canvas, -200, clWhite, {1050, 1010}, "27");
         text(canvas, -60, clWhite, {1100, 1250}, "jW/AV//fj");
       }},
      {"rectangles and cells that meet edge to edge",
       [&](TCanvas& canvas) {
         frame(canvas, 3);
         rectangle(canvas, clBlue, 1, clWhite, {0, 0, 1024, 1056});
         rectangle(canvas, clGreen, 1, clYellow, {1024, 0, Width, 1056});
         rectangle(canvas, clBlack, 1, clWhite, {0, 1056, Width, Height});
         const int cell = canvas.TextHeight("88");
         text(canvas, -90, clWhite, {1024 - canvas.TextWidth("88"), 1056 - cell}, "88");
         text(canvas, -90, clYellow, {1024, 1056}, "88");
       }},
      {"lines under and over rectangles and cells",
       [&](TCanvas& canvas) {
         frame(canvas, 1);
         rectangle(canvas, clRed, 1, clWhite, {200, 200, 1800, 1900});
         text(canvas, -150, clWhite, {600, 500}, "13");
         line(canvas, clBlue, 5, {-50, 500}, {2100, 531});
         line(canvas, clBlue, 3, {700, -20}, {720, 2200});
         line(canvas, clGreen, 1, {0, 2099}, {2047, 0});
         line(canvas, clBlack, 9, {1500, 17}, {1500, 17});
         rectangle(canvas, clBlack, 2, clYellow, {650, 480, 900, 560});
         text(canvas, -40, clWhite, {690, 1000}, "31");
         line(canvas, clBlue, 3, {100, 1900}, {1900, 100});
       }},
      {"tall boxes whose edges fall on, beside and inside the bands' edges",
       [&](TCanvas& canvas) {
         frame(canvas, 1);
         for (int box = 0; box < 12; ++box) {
           const int top = 16 * box + box % 3 - 1;
           rectangle(canvas, clRed, 1 + box % 4, clWhite,
                     {100 + 150 * box, top, 230 + 150 * box, top + 1500 + 16 * box});
           text(canvas, -70, clWhite, {110 + 150 * box, top + 700 + box}, "88");
         }
       }},
  };
  TBitmap together;
  TBitmap alone;
  MakeBitmap(together, Width, Height);
  MakeBitmap(alone, Width, Height);
  OneAtATime oneAtATime(alone);
  for (const Scene& scene : scenes) {
    scene.Draw(together.Canvas());
    scene.Draw(oneAtATime);
    const QImage& expected = alone.Image();
    const QImage& drawn = together.Image();
    for (int y = 0; y < Height; ++y) {
      const auto* const expectedRow = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
      const auto* const drawnRow = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
      const auto [first, second] = std::mismatch(drawnRow, drawnRow + Width, expectedRow);
      ASSERT_EQ(first, drawnRow + Width) << scene.Name << ": at " << first - drawnRow << ", " << y
                                         << " " << std::hex << *first << " instead of " << *second;
    }
  }
}

// One operation of a paint drawn by the sequences below, with the drawing state it is drawn in.
struct Operation {
  enum class Kind { Rectangle, Text, Line };
  Kind What = Kind::Rectangle;
  // The corners, the text's place in the first two, or the line's ends.
  std::array<int, 4> At{};
  TColor Brush = clWhite;
  int PenWidth = 1;
  std::string_view Text = "";
  TColor Pen = clRed;
};

Operation Box(int x1, int y1, int x2, int y2, TColor brush = clWhite, int penWidth = 1) {
  return {.At = {x1, y1, x2, y2}, .Brush = brush, .PenWidth = penWidth};
}

Operation Label(int x, int y, std::string_view text, TColor brush = clWhite) {
  return {.What = Operation::Kind::Text, .At = {x, y}, .Brush = brush, .Text = text};
}

Operation Stroke(int x1, int y1, int x2, int y2, int penWidth = 3) {
  return {
      .What = Operation::Kind::Line, .At = {x1, y1, x2, y2}, .PenWidth = penWidth, .Pen = clBlue};
}

void Play(TCanvas& canvas, const std::vector<Operation>& operations) {
  canvas.Font = {.Name = "Arial", .Color = clRed, .Height = -14};
  for (const auto& [what, at, brush, penWidth, text, pen] : operations) {
    canvas.Pen = {.Color = pen, .Width = penWidth};
    canvas.Brush.Color = brush;
    switch (what) {
      case Operation::Kind::Rectangle:
        canvas.Rectangle(at[0], at[1], at[2], at[3]);
        break;
      case Operation::Kind::Text:
        canvas.TextOut(at[0], at[1], text);
        break;
      case Operation::Kind::Line:
        canvas.MoveTo(at[0], at[1]);
        canvas.LineTo(at[2], at[3]);
        break;
    }
  }
}

struct SequenceCase {
  std::string_view Name;
  int Width;
  int Height;
  std::vector<Operation> Operations;
};

// Where a frame's interior still shows, a box on it of the same brush leaves its interior as it
// is, and a label on such an interior draws only its glyphs' pixels; the operations are drawn a
// band at a time and strokes inside the bitmap unclipped. Each sequence here gives that a chance
// to go wrong against the same operations each drawn whole on its own: boxes that overlap or reach
// out of the bitmap, outlines wider than the gaps between them, other brushes, operations in
// between that set pixels where a later box or label would take the interior as still showing, and
// bands.
TEST(DrawingTogether, GivesThePixelsOfDrawingEachOperationAloneForAnySequence) {
  const Operation frame = Box(0, 0, 60, 60);
  const std::vector<SequenceCase> cases = {
      {"a grid of boxes with labels and crosses",
       60,
       60,
       {frame, Box(3, 3, 28, 28), Label(8, 6, "17"), Box(32, 3, 57, 28), Label(38, 6, "4"),
        Box(3, 32, 28, 57), Label(8, 35, "49"), Box(32, 32, 57, 57), Label(38, 35, "8"),
        Stroke(3, 3, 28, 28), Stroke(3, 28, 28, 3)}},
      {"overlapping boxes",
       60,
       60,
       {frame, Box(5, 5, 30, 30), Box(20, 20, 45, 45), Box(10, 10, 25, 25), Box(5, 5, 30, 30),
        Box(40, 2, 58, 22), Box(35, 0, 60, 10)}},
      {"boxes partly outside the bitmap",
       60,
       60,
       {frame, Box(-5, -5, 10, 10), Box(50, 20, 70, 30), Box(20, -3, 30, 70), Label(-4, 40, "23"),
        Label(52, 50, "5"), Stroke(40, 15, 62, 15), Stroke(-2, 52, 9, 57)}},
      {"outlines wider than the gaps between boxes",
       60,
       60,
       {frame, Box(5, 5, 12, 12, clWhite, 4), Box(12, 5, 40, 20, clWhite, 4),
        Box(14, 7, 38, 18, clWhite, 4), Box(30, 30, 32, 32), Box(33, 30, 58, 58, clWhite, 13),
        Box(2, 25, 29, 50, clWhite, 3), Label(5, 28, "6")}},
      {"labels and lines between the boxes, over where the next box lies",
       60,
       60,
       {frame, Box(5, 5, 25, 25), Label(20, 8, "7"), Box(24, 5, 50, 30), Box(5, 30, 25, 50),
        Stroke(0, 40, 59, 40), Box(30, 33, 55, 55), Stroke(10, 52, 10, 58, 1), Box(2, 51, 20, 59),
        Label(32, 36, "12"), Label(34, 37, "3")}},
      {"other brushes",
       60,
       60,
       {frame, Box(5, 5, 30, 30, clBlue), Box(10, 10, 20, 20), Box(35, 5, 55, 30),
        Label(38, 8, "31", clBlue), Box(5, 35, 30, 55, clBlue), Label(8, 38, "9"),
        Label(38, 36, "2", clRed), Box(35, 35, 58, 58, clRed), Label(38, 38, "2", clRed)}},
      {"boxes out of row order",
       60,
       60,
       {frame, Box(5, 30, 20, 45), Box(5, 5, 20, 20), Label(6, 24, "1"), Box(5, 22, 20, 29),
        Box(25, 2, 40, 58), Box(42, 40, 58, 58), Box(42, 2, 58, 20), Label(44, 25, "44"),
        Box(42, 22, 58, 38)}},
      {"labels over a long text and over a line in their boxes",
       100,
       80,
       {Box(0, 0, 100, 80), Box(2, 2, 98, 40), Label(4, 6, "123456789"), Label(10, 14, "55"),
        Box(2, 42, 40, 78), Stroke(2, 45, 40, 45), Label(8, 44, "88")}},
      {"a box over one further up once a lower row has begun",
       60,
       60,
       {frame, Box(5, 5, 30, 25, clBlue), Box(5, 30, 30, 50), Box(10, 8, 25, 20)}},
      {"a frame that does not come first, and one that covers part of the bitmap",
       60,
       60,
       {Stroke(0, 10, 59, 10), Box(0, 0, 60, 59), Box(5, 5, 30, 30), Label(8, 8, "10"),
        Box(0, 0, 60, 60), Box(10, 10, 50, 50), Box(15, 15, 30, 30), Box(5, 5, 20, 20),
        Label(30, 30, "11"), Box(20, 32, 48, 48)}},
      {"boxes and labels across the bands of a tall bitmap",
       40,
       3000,
       {Box(0, 0, 40, 3000), Box(3, 1620, 37, 1660), Label(5, 1630, "30"), Box(3, 1600, 20, 1619),
        Label(8, 1632, "8"), Box(3, 2900, 37, 2999), Stroke(5, 1630, 30, 1645)}},
      {"a bitmap larger than a second-level cache",
       600,
       600,
       {Box(0, 0, 600, 600), Box(30, 30, 280, 280), Label(100, 100, "42"), Box(300, 30, 570, 280),
        Label(290, 100, "43"), Box(30, 300, 280, 570, clBlue), Label(100, 400, "45")}},
  };
  for (const auto& [name, width, height, operations] : cases) {
    SCOPED_TRACE(name);
    TBitmap together;
    TBitmap alone;
    MakeBitmap(together, width, height);
    MakeBitmap(alone, width, height);
    OneAtATime oneAtATime(alone, true);
    // The second time over pixels the first time left.
    for (int time = 0; time < 2; ++time) {
      Play(together.Canvas(), operations);
      Play(oneAtATime, operations);
      const QImage& drawn = together.Image();
      const QImage& expected = alone.Image();
      int wrong = 0;
      TPoint first{-1, -1};
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          if (drawn.pixel(x, y) == expected.pixel(x, y)) continue;
          if (wrong++ == 0) first = {x, y};
        }
      }
      EXPECT_EQ(wrong, 0) << "pixels differ, the first at " << first.X << ", " << first.Y << " the "
                          << (time == 0 ? "first" : "second") << " time";
    }
  }
}

// The labels sit on white cells at negative anchors and the crosses shrink to dots, all over the
// frame's top-left corner.
TEST(PaintTicketOnBitmap, BothMetricsZeroLeaveTheFrameAndTheLabelsAtTheCorner) {
  TBitmap bitmap;
  MakeBitmap(bitmap, 30, 20);
  PaintTicket(bitmap.Canvas(), 30, 20, 0, 0, TTip{{1, 2, 3, 4, 5, 49}});
  EXPECT_EQ(PixelAt(bitmap, 29, 0), clRed);
  EXPECT_EQ(PixelAt(bitmap, 0, 19), clRed);
  EXPECT_EQ(PixelAt(bitmap, 29, 19), clRed);
  EXPECT_EQ(PixelAt(bitmap, 15, 10), clWhite);
  EXPECT_EQ(PixelAt(bitmap, 0, 0), clBlue);
}

}  // namespace
}  // namespace zahlwerk

namespace zahlwerk {
namespace {

bool Inside(const std::vector<TRect>& parts, int x, int y) {
  return std::any_of(parts.begin(), parts.end(), [&](const TRect& part) {
    return x >= part.Left && x < part.Right && y >= part.Top && y < part.Bottom;
  });
}

long long Area(const std::vector<TRect>& parts, int width, int height) {
  long long area = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) area += Inside(parts, x, y);
  }
  return area;
}

// The screen copies only what TakeChanges names, so every pixel that changed must lie in it.
struct ChangeCase {
  int Width;
  int Height;
};

class TakeChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(TakeChanges, NamesEveryChangedPixelAndLittleElse) {
  const auto [width, height] = GetParam();
  const TCellMetrics metrics = CellMetrics(width, height);
  TBitmap bitmap;
  MakeBitmap(bitmap, width, height);
  EXPECT_EQ(bitmap.TakeChanges(), (std::vector<TRect>{{0, 0, width, height}})) << "a new size";

  TRandom random;
  random.Seed(42);
  TTip tip;
  PaintTicket(bitmap.Canvas(), width, height, metrics.RowHeight, metrics.ColWidth, tip);
  bitmap.TakeChanges();
  PaintTicket(bitmap.Canvas(), width, height, metrics.RowHeight, metrics.ColWidth, tip);
  EXPECT_TRUE(bitmap.TakeChanges().empty()) << "the same picture again";

  for (int paint = 0; paint < 20; ++paint) {
    const QImage before = bitmap.Image().copy();
    DrawTip(tip, random);
    PaintTicket(bitmap.Canvas(), width, height, metrics.RowHeight, metrics.ColWidth, tip);
    const std::vector<TRect> changed = bitmap.TakeChanges();
    const QImage& after = bitmap.Image();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (before.pixel(x, y) != after.pixel(x, y)) {
          ASSERT_TRUE(Inside(changed, x, y))
              << x << ", " << y << " changed unnamed in paint " << paint;
        }
      }
    }
    // Twelve crosses' boxes at most, with their pens' reach: a third of the ticket.
    EXPECT_LT(Area(changed, width, height), static_cast<long long>(width) * height / 3)
        << "paint " << paint;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TakeChanges,
                         testing::Values(ChangeCase{236, 236}, ChangeCase{700, 90},
                                         ChangeCase{1280, 1024}));

TEST(TBitmap, ADifferentFrameOrAShorterPaintChangesWhatItLeavesOut) {
  TBitmap bitmap;
  MakeBitmap(bitmap, 50, 40);
  TCanvas& canvas = bitmap.Canvas();
  const auto paint = [&](TColor frame, bool stroke) {
    canvas.Brush.Color = frame;
    canvas.Pen = {.Color = clRed, .Width = 1};
    canvas.Rectangle(0, 0, 50, 40);
    if (!stroke) return;
    canvas.Pen = {.Color = clBlue, .Width = 3};
    canvas.MoveTo(10, 10);
    canvas.LineTo(20, 15);
  };
  paint(clWhite, true);
  bitmap.TakeChanges();
  paint(clWhite, false);
  const std::vector<TRect> changed = bitmap.TakeChanges();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_TRUE(Inside(changed, 10, 10) && Inside(changed, 20, 15)) << "the stroke left out";
  EXPECT_FALSE(Inside(changed, 40, 30));
  paint(clBlue, false);
  EXPECT_EQ(bitmap.TakeChanges(), (std::vector<TRect>{{0, 0, 50, 40}})) << "another frame";
}

// A slanting line is named in strips along it: every pixel it sets, or leaves when it goes,
// lies in them, whatever its pen and slope, with its ends inside the bitmap or far beyond.
TEST(TBitmap, ALineIsNamedByPartsThatHoldEveryPixelItSetsAndLittleElse) {
  constexpr int width = 300;
  constexpr int height = 200;
  std::vector<TStroke> lines;
  const TPoint centre{150, 100};
  for (int step = 0; step < 32; ++step) {
    const double angle = step * 3.14159265358979 / 16 + 0.1;
    lines.push_back({centre,
                     {centre.X + static_cast<int>(std::lround(140 * std::cos(angle))),
                      centre.Y + static_cast<int>(std::lround(95 * std::sin(angle)))}});
  }
  lines.push_back({{-4000, -3000}, {5000, 4000}});
  lines.push_back({{10, 190}, {290, 5}});
  lines.push_back({{100, -50}, {103, 260}});
  lines.push_back({{0, 0}, {299, 17}});
  for (const int pen : {1, 2, 3, 4, 5, 8}) {
    for (const TStroke& line : lines) {
      TBitmap bitmap;
      MakeBitmap(bitmap, width, height);
      const auto paint = [&](bool withLine) {
        Fill(bitmap, clWhite);
        if (!withLine) return;
        bitmap.Canvas().Pen = {.Color = clBlue, .Width = pen};
        bitmap.Canvas().MoveTo(line.From.X, line.From.Y);
        bitmap.Canvas().LineTo(line.To.X, line.To.Y);
      };
      paint(false);
      bitmap.TakeChanges();
      for (const bool withLine : {true, false}) {
        paint(withLine);
        const std::vector<TRect> changed = bitmap.TakeChanges();
        paint(true);
        int left = width, top = height, right = 0, bottom = 0;
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x) {
            if (PixelAt(bitmap, x, y) == clWhite) continue;
            ASSERT_TRUE(Inside(changed, x, y))
                << x << ", " << y << " unnamed, pen " << pen << " from " << line.From.X << ", "
                << line.From.Y << " to " << line.To.X << ", " << line.To.Y;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
          }
        }
        // A long slanting line is named by far less than its bounding rectangle.
        const long long bounds = static_cast<long long>(right - left) * (bottom - top);
        if (right - left > 100 && bottom - top > 100) {
          EXPECT_LT(Area(changed, width, height), bounds / 2)
              << "pen " << pen << " from " << line.From.X << ", " << line.From.Y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zahlwerk
