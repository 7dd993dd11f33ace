#pragma once
// The ticket's off-screen bitmap: 32-bit RGB pixels in a QImage and the canvas that draws into
// them. It draws with one QPainter, kept open from the first operation until the pixels are read,
// set directly or resized, since opening one costs more than most operations. Rectangles and text
// cells are QPainter's exact fills, glyphs QPainter's anti-aliased text, one character at a time at
// whole-pixel advances; lines are the exact wide stroke of pixels/pixels.hpp, their pixels set
// directly with the painter ended. A rectangle that reaches no pixel of the bitmap does not open
// the painter; text opens it on any bitmap with pixels, as a glyph may reach beyond its cell.

#include <QImage>
#include <QPainter>
#include <memory>
#include <string_view>
#include <vector>

#include "drawing/canvas.hpp"
#include "pixels/pixels.hpp"

namespace zahlwerk {

class FontFace;

// Empty (0 x 0) when made. Changing the size keeps the old pixels in the overlapping top-left
// part and makes the new part white; the current size does nothing. A size that cannot be
// allocated, or that is beyond QImage's limits, raises EOutOfResources naming the size asked for
// and leaves the bitmap as it was. A size with a dimension of 0 has no pixels: drawing on it does
// nothing but move the pen.
class TBitmap final : public TCanvas {
 public:
  // The screen's logical resolution, the canvas font's PixelsPerInch when made, from which the
  // font's sizes in points and its default size take their pixel heights.
  explicit TBitmap(int pixelsPerInch = 96);
  ~TBitmap() override;

  // The size asked for, whose pixels are null while a dimension is 0.
  int Width() const { return SizeWidth; }
  int Height() const { return SizeHeight; }
  void SetSize(int width, int height);

  TCanvas& Canvas() { return *this; }
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void MoveTo(int x, int y) override { PenPos = {x, y}; }
  void LineTo(int x, int y) override;

  // The pixels with everything drawn so far in them, to be read and set directly until the canvas
  // draws again or the size changes. A copy of Image() kept meanwhile makes the bitmap copy all
  // its pixels first, as QImage shares them.
  TPixelBuffer Pixels();

  // The pixels, with everything drawn so far in them, null while a dimension is 0.
  const QImage& Image() const;

 private:
  static constexpr std::size_t KeptFaces = 8;

  QImage Picture;
  int SizeWidth = 0;
  int SizeHeight = 0;
  // Declared after the image, so that it ends before the image goes; ended when the pixels are
  // read.
  mutable QPainter Painter;
  std::vector<std::unique_ptr<FontFace>> Faces;

  // The part of the pixels inside the rectangle from (left, top) up to (right, bottom).
  QRect Within(long long left, long long top, long long right, long long bottom) const;
  // Whether `reach`, the pixels an operation can set, holds any; opens the painter if so.
  bool Begin(const QRect& reach);
  void Fill(long long left, long long top, long long right, long long bottom, TColor color);
  FontFace& Face();
};

}  // namespace zahlwerk
