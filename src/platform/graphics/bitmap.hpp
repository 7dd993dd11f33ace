#pragma once
// The ticket's off-screen bitmap: 32-bit RGB pixels in a QImage and a canvas that draws into them
// with QPainter, limited where asked to the parts of the bitmap that are to change.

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
// allocated raises EOutOfResources and leaves the bitmap as it was.
class TBitmap {
 public:
  // The canvas's fonts take their pixel heights from `pixelsPerInch`.
  explicit TBitmap(int pixelsPerInch = 96);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const;
  int Height() const;
  void SetSize(int width, int height);

  TCanvas& Canvas();
  // From now on the canvas draws only inside `parts`, none of it for none; Unclip lifts that.
  void ClipTo(const std::vector<TRect>& parts);
  void Unclip();

  // The pixels, with everything drawn so far in them.
  const QImage& Image() const;

 private:
  class TBitmapCanvas;
  std::unique_ptr<TBitmapCanvas> DrawingSurface;
};

}  // namespace zahlwerk
