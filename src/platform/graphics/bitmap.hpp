#pragma once
// The ticket's off-screen bitmap: 32-bit RGB pixels in a QImage and a canvas that draws into them
// with QPainter, and lines with a tracer of its own.

#include <memory>
#include <stdexcept>
#include <vector>

#include "drawing/canvas.hpp"
#include "drawing/types.hpp"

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
  // Takes the size and the pixels of `source`, keeping its font's resolution; into the pixels it
  // has when the size is the same.
  void Assign(const TBitmap& source);
  // Sets the pixels that the canvas's LineTo along each of `strokes` with a pen `width` wide would
  // set to those of `source`, a bitmap of the same size.
  void CopyStrokes(const TBitmap& source, const std::vector<TStroke>& strokes, int width);

  // The pixels, with everything drawn so far in them, null while a dimension is 0. A copy kept
  // while the canvas draws on makes the canvas copy all the pixels first, as QImage shares them.
  const QImage& Image() const;

 private:
  class TBitmapCanvas;
  std::unique_ptr<TBitmapCanvas> DrawingSurface;
};

}  // namespace zahlwerk
