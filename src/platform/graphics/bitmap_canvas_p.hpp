// Private to the platform's graphics: not part of its interface.
#pragma once

// The bitmap's canvas owns the bitmap's pixels and draws into them with one QPainter, kept open
// from the first operation until the pixels are read, set directly or resized, since opening one
// costs more than most operations. Rectangles and text cells are QPainter's exact fills, glyphs
// QPainter's anti-aliased text, one character at a time at whole-pixel advances; lines are the
// exact wide stroke of pixels/pixels.hpp, their pixels set directly with the painter ended. A
// rectangle that reaches no pixel of the bitmap does not open the painter; text opens it on any
// bitmap with pixels, as a glyph may reach beyond its cell.

#include <QImage>
#include <QPainter>
#include <memory>
#include <string_view>
#include <vector>

#include "bitmap.hpp"
#include "font_face_p.hpp"

namespace zahlwerk {

class TBitmap::TBitmapCanvas final : public TCanvas {
 public:
  explicit TBitmapCanvas(int pixelsPerInch) { Font.PixelsPerInch = pixelsPerInch; }

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override { return Face().Width(text); }
  int TextHeight(std::string_view) override { return Face().CellHeight(); }
  void MoveTo(int x, int y) override { PenPos = {x, y}; }
  void LineTo(int x, int y) override;

  // The pixels with everything drawn so far; ends the painter, so that they may be set directly.
  QImage& Pixels();
  // The size asked for, whose pixels are null while a dimension is 0.
  int Width() const { return SizeWidth; }
  int Height() const { return SizeHeight; }
  // Ends the painter and puts `pixels` of that size in the place of the old ones.
  void Replace(QImage pixels, int width, int height);

 private:
  static constexpr std::size_t KeptFaces = 8;

  QImage Image;
  int SizeWidth = 0;
  int SizeHeight = 0;
  // Declared after the image, so that it ends before the image goes.
  QPainter Painter;
  std::vector<std::unique_ptr<FontFace>> Faces;

  // The part of the pixels inside the rectangle from (left, top) up to (right, bottom).
  QRect Within(long long left, long long top, long long right, long long bottom) const;
  // Whether `reach`, the pixels an operation can set, holds any; opens the painter if so.
  bool Begin(const QRect& reach);
  void Fill(long long left, long long top, long long right, long long bottom, TColor color);
  FontFace& Face();
};

}  // namespace zahlwerk
