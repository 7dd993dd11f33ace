#pragma once
// The ticket's off-screen bitmap: 32-bit RGB pixels in a QImage and a canvas that draws into them
// with QPainter, and lines with a tracer of its own.

#include <cstddef>
#include <cstdint>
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

// Where strokes set their pixels on a bitmap of one size, and the colours those pixels had when
// saved: see TBitmap::SavedStrokes.
class TStrokePixels {
 private:
  friend class TBitmap;
  struct TRun {
    int Row;
    int Left;
    int Right;
  };
  struct TSavedStroke {
    TStroke Stroke;
    std::size_t FirstRun;
    std::size_t EndRun;
    std::size_t FirstPixel;
  };

  int Width = 0;
  int Height = 0;
  std::vector<TSavedStroke> Strokes;
  std::vector<TRun> Runs;
  std::vector<std::uint32_t> Pixels;

  // Calls `visit(run, pixels)` for each run of those of `strokes` that are saved, with the saved
  // colours of its pixels.
  template <typename Visit>
  void ForEachRun(const std::vector<TStroke>& strokes, Visit visit) const;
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
  // The pixels that the canvas's LineTo along each of `strokes` with a pen `width` wide would set,
  // with their colours now.
  TStrokePixels SavedStrokes(const std::vector<TStroke>& strokes, int width);
  // Set the saved pixels of each of `strokes` that `saved` holds, a stroke with the same two ends,
  // without tracing it again: to their saved colours, or to `color`. A stroke that `saved` lacks
  // is passed over; `saved` from a bitmap of another size changes nothing.
  void RestoreStrokes(const TStrokePixels& saved, const std::vector<TStroke>& strokes);
  void FillStrokes(const TStrokePixels& saved, const std::vector<TStroke>& strokes, TColor color);

  // The pixels, with everything drawn so far in them, null while a dimension is 0. A copy kept
  // while the bitmap is drawn on, or its strokes are saved or set, makes the bitmap copy all the
  // pixels first, as QImage shares them.
  const QImage& Image() const;

 private:
  class TBitmapCanvas;
  std::unique_ptr<TBitmapCanvas> DrawingSurface;
};

}  // namespace zahlwerk
