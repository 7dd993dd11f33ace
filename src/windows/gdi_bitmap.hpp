#pragma once
// The ticket's off-screen bitmap on Windows: a top-down 32-bit DIB section in a memory device
// context, with a canvas of the drawing interface that draws rectangles and text through GDI,
// and the pixels as a plain buffer for the exact pixel work.

#include <windows.h>

#include <string_view>

#include "drawing/canvas.hpp"
#include "pixels/pixels.hpp"

namespace zahlwerk {

// Empty (0 x 0) when made. A new size keeps the old pixels in the overlapping top-left part and
// makes the new part white; the current size does nothing. A size that cannot be had raises
// EOutOfResources and leaves the bitmap as it was. A size with a dimension of 0 has no pixels:
// drawing on it changes nothing but the pen's position.
class TGdiBitmap final : public TCanvas {
 public:
  explicit TGdiBitmap(int pixelsPerInch);
  ~TGdiBitmap() override;
  TGdiBitmap(const TGdiBitmap&) = delete;
  TGdiBitmap& operator=(const TGdiBitmap&) = delete;

  int Width() const { return Pixels.Width; }
  int Height() const { return Pixels.Height; }
  void SetSize(int width, int height);
  // The device context that holds the bitmap, for copying it to the screen.
  HDC Context() const { return Memory; }
  // The pixels, once GDI has finished drawing into them.
  const TPixelBuffer& Buffer();

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;

 private:
  HDC Memory;
  HBITMAP Section = nullptr;
  HGDIOBJ FirstBitmap;
  HFONT Selected = nullptr;
  TFont SelectedFont;
  TPixelBuffer Pixels;

  // Selects the pen, the brush and the font as they now stand.
  void Prepare();
};

}  // namespace zahlwerk
