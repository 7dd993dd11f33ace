// The bitmap's size and pixels: a change of size keeps the top-left and whitens the rest, a size
// that cannot be had leaves the bitmap as it was, and a bitmap takes another's size and pixels.
#include "platform/graphics/bitmap.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zahlwerk {
namespace {

TColor PixelAt(const TBitmap& bitmap, int x, int y) {
  return bitmap.Image().pixel(x, y) & 0xFFFFFF;
}

void Fill(TBitmap& bitmap, TColor color) {
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen = {.Color = color, .Width = 1};
  canvas.Brush.Color = color;
  canvas.Rectangle(0, 0, bitmap.Width(), bitmap.Height());
}

struct ResizeCase {
  int Width;
  int Height;
};

// Each new size starts from a red picture of the size before: what both share stays red, the rest
// is white.
TEST(TBitmap, ResizingKeepsTheTopLeftAndWhitensTheRest) {
  TBitmap bitmap;
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
  EXPECT_TRUE(bitmap.Image().isNull());
  const std::vector<ResizeCase> sizes = {{20, 10}, {30, 5}, {30, 8}, {12, 14}, {0, 9},
                                         {7, 7},   {7, 0},  {3, 3},  {40, 40}};
  int oldWidth = 0;
  int oldHeight = 0;
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Fill(bitmap, clRed);
    bitmap.SetSize(width, height);
    EXPECT_EQ(bitmap.Width(), width);
    EXPECT_EQ(bitmap.Height(), height);
    const QImage& image = bitmap.Image();
    EXPECT_EQ(image.isNull(), width == 0 || height == 0);
    if (!image.isNull()) {
      ASSERT_EQ(image.width(), width);
      ASSERT_EQ(image.height(), height);
      ASSERT_EQ(image.format(), QImage::Format_RGB32);
    }
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(PixelAt(bitmap, x, y), x < oldWidth && y < oldHeight ? clRed : clWhite)
            << x << ", " << y;
    oldWidth = image.isNull() ? 0 : width;
    oldHeight = image.isNull() ? 0 : height;
  }
}

TEST(TBitmap, SettingTheSameSizeChangesNothing) {
  TBitmap bitmap;
  bitmap.SetSize(20, 10);
  Fill(bitmap, clRed);
  const uchar* const pixels = bitmap.Image().constBits();
  bitmap.SetSize(20, 10);
  EXPECT_EQ(bitmap.Image().constBits(), pixels);
  EXPECT_EQ(PixelAt(bitmap, 19, 9), clRed);
}

struct ImpossibleCase {
  const char* What;
  int Width;
  int Height;
  const char* Named;
};

// Too wide for a row of Qt's, or too many bytes for the memory: the error names the size, and the
// bitmap keeps its size and pixels and draws on.
TEST(TBitmap, AnImpossibleSizeRaisesAndKeepsTheOldBitmap) {
  const std::vector<ImpossibleCase> cases = {
      {"rows too long", 1 << 30, 10, "1073741824 x 10 "},
      {"more memory than there is", 100'000, 100'000, "100000 x 100000 "},
      {"both at the limit", 2147483647, 2147483647, "2147483647 x 2147483647 "},
  };
  for (const auto& [what, width, height, named] : cases) {
    SCOPED_TRACE(what);
    TBitmap bitmap;
    bitmap.SetSize(20, 10);
    Fill(bitmap, clRed);
    try {
      bitmap.SetSize(width, height);
      FAIL() << "no error";
    } catch (const EOutOfResources& error) {
      EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
    }
    EXPECT_EQ(bitmap.Width(), 20);
    EXPECT_EQ(bitmap.Height(), 10);
    EXPECT_EQ(bitmap.Image().size(), QSize(20, 10));
    EXPECT_EQ(PixelAt(bitmap, 19, 9), clRed);
    bitmap.Canvas().Brush.Color = clBlue;
    bitmap.Canvas().Rectangle(0, 0, 5, 5);
    EXPECT_EQ(PixelAt(bitmap, 2, 2), clBlue);
  }
}

TEST(TBitmap, DrawingOnAnEmptyBitmapDoesNothingButMovesThePen) {
  for (const ResizeCase size : {ResizeCase{0, 0}, ResizeCase{400'000'000, 0}}) {
    TBitmap bitmap;
    bitmap.SetSize(size.Width, size.Height);
    EXPECT_EQ(bitmap.Width(), size.Width);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Rectangle(0, 0, 10, 10);
    canvas.TextOut(0, 0, "49");
    canvas.Pen.Width = 3;
    canvas.LineTo(7, 3);
    EXPECT_EQ(canvas.PenPos, (TPoint{7, 3}));
    EXPECT_TRUE(bitmap.Image().isNull());
  }
}

// A copy of the pixels that a caller keeps stays as it was while the bitmap is drawn on and its
// pixels are set directly, and the bitmap changes all the same.
TEST(TBitmap, AKeptCopyOfThePixelsStaysAsItWas) {
  TBitmap bitmap;
  bitmap.SetSize(20, 12);
  Fill(bitmap, clRed);
  TCanvas& canvas = bitmap.Canvas();
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"a rectangle",
       [&] {
         canvas.Brush.Color = clBlue;
         canvas.Rectangle(0, 0, 20, 12);
       }},
      {"a line",
       [&] {
         canvas.Pen = {.Color = clWhite, .Width = 3};
         canvas.MoveTo(0, 0);
         canvas.LineTo(19, 11);
       }},
      {"a pixel set directly",
       [&] {
         const TPixelBuffer pixels = bitmap.Pixels();
         pixels.Row(5)[7] = PixelOf(clBlack);
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    const QImage kept = bitmap.Image();
    const QImage was = kept.copy();
    change();
    EXPECT_EQ(kept, was);
    EXPECT_NE(bitmap.Image(), was);
  }
}

// The buffer is the image's rows with everything drawn so far, and what is set in it is in the
// image; a bitmap without pixels has an empty one.
TEST(TBitmap, ItsPixelsAreTheImagesRowsWithEverythingDrawn) {
  TBitmap bitmap;
  bitmap.SetSize(20, 12);
  Fill(bitmap, clRed);
  bitmap.Canvas().Brush.Color = clBlue;
  bitmap.Canvas().Rectangle(3, 2, 9, 7);
  const TPixelBuffer pixels = bitmap.Pixels();
  ASSERT_EQ(pixels.Width, 20);
  ASSERT_EQ(pixels.Height, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(pixels.Row(y)[x], bitmap.Image().pixel(x, y));
  pixels.Row(11)[19] = PixelOf(clWhite);
  EXPECT_EQ(bitmap.Image().pixel(19, 11), PixelOf(clWhite));
  bitmap.SetSize(0, 5);
  EXPECT_EQ(bitmap.Pixels().Width, 0);
  EXPECT_EQ(bitmap.Pixels().Height, 0);
}

}  // namespace
}  // namespace zahlwerk
