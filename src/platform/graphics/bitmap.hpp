#pragma once
// The off-screen bitmap of the platform's graphics: a 32-bit RGB image with a canvas that draws
// into it, and the record of which parts of it each paint changed. This header is free of Qt
// but for the image it hands to the screen.

#include <functional>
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

// An off-screen 32-bit RGB bitmap, empty (0 x 0) when made. Changing a dimension keeps the old
// pixels in the overlapping top-left part and makes the new part white; setting a dimension to its
// current value does nothing. A size that cannot be allocated raises EOutOfResources and leaves
// the bitmap as it was; SetSize changes both dimensions or, failing, neither.
class TBitmap {
 public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const;
  int Height() const;
  void SetWidth(int width);
  void SetHeight(int height);
  void SetSize(int width, int height);

  TCanvas& Canvas();

  // Called once after the first drawing since the changes were last taken or the pixels last
  // noted as shown.
  std::function<void()> OnChange;

  // The pixels, with every drawing so far in them.
  const QImage& Image() const;

  // Notes that the pixels as they are now have been shown: the next drawing calls OnChange again.
  void NoteShown();

  // The parts of the bitmap whose pixels may differ from what they were at the last call, a
  // change of size making it all of it; what the screen has to copy anew.
  std::vector<TRect> TakeChanges();

 private:
  class TBitmapCanvas;
  int PixelWidth = 0;
  int PixelHeight = 0;
  // Null while either dimension is 0.
  std::unique_ptr<QImage> Pixels;
  std::unique_ptr<TBitmapCanvas> DrawingSurface;
  bool Changed = false;
  void NoteChange();
};

}  // namespace zahlwerk
