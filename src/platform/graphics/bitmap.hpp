#pragma once
// The ticket's off-screen bitmap: 32-bit RGB pixels in a QImage and a canvas that draws into them
// with QPainter, and lines with the exact wide stroke of the program's pixel work.

#include <memory>
#include <stdexcept>

#include "drawing/canvas.hpp"
#include "pixels/pixels.hpp"

class QImage;

namespace zahlwerk {

// Raised when the system cannot provide a drawing resource, such as a bitmap of a given size.
class EOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Empty (0 x 0) when made. Changing the size keeps the old pixels in the overlapping top-left
// part and makes the new part white; the current size does nothing. A size that cannot be
// allocated, or that is beyond QImage's limits, raises EOutOfResources naming the size asked for
// and leaves the bitmap as it was. A size with a dimension of 0 has no pixels: drawing on it does
// nothing but move the pen.
class TBitmap {
 public:
  // The screen's logical resolution, the canvas font's PixelsPerInch when made, from which the
  // font's sizes in points and its default size take their pixel heights.
  explicit TBitmap(int pixelsPerInch = 96);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const;
  int Height() const;
  void SetSize(int width, int height);

  TCanvas& Canvas();
  // The pixels with everything drawn so far in them, to be read and set directly until the canvas
  // draws again or the size changes. A copy of Image() kept meanwhile makes the bitmap copy all
  // its pixels first, as QImage shares them.
  TPixelBuffer Pixels();

  // The pixels, with everything drawn so far in them, null while a dimension is 0.
  const QImage& Image() const;

 private:
  class TBitmapCanvas;
  std::unique_ptr<TBitmapCanvas> DrawingSurface;
};

}  // namespace zahlwerk
