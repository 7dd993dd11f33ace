#pragma once
// The drawing half of the platform layer: colours, pen, brush and font, the abstract canvas with
// its drawing state, and the off-screen bitmap whose canvas draws into a 32-bit RGB image. Shapes
// land exactly on the pixels their integer coordinates name. This header is free of Qt.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "types.hpp"

class QImage;

namespace zahlwerk {

// 0x00RRGGBB. A colour with the top byte set is a system colour, resolved when it is drawn.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindowText = 0xFF000001;
inline constexpr TColor clBtnFace = 0xFF000002;
inline constexpr TColor clBtnHighlight = 0xFF000003;
inline constexpr TColor clBtnShadow = 0xFF000004;

// The RGB value of a colour, system colours taken from the application's palette.
TColor ColorToRgb(TColor color);

// number * numerator / denominator, rounded to nearest with halves away from zero.
int MulDiv(int number, int numerator, int denominator);

// The screen's logical resolution, 96 until the application reads the real one at start-up.
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int pixelsPerInch);

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

// Height in pixels: positive asks for that character cell height (ascent plus descent), negative
// for that character (em) height, and 0 for the default size, an em height of 8 points.
// Size is in points and tied to Height by the screen's resolution.
struct TFont {
  std::string Name = "Arial";
  TColor Color = clWindowText;
  int Height = 0;
  int PixelsPerInch = ScreenPixelsPerInch();

  int Size() const { return -MulDiv(Height, 72, PixelsPerInch); }
  void SetSize(int size) { Height = -MulDiv(size, PixelsPerInch, 72); }
};

inline constexpr int DefaultFontPoints = 8;

// A drawing surface with its state; the state persists between calls.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  TPen Pen;
  TBrush Brush;
  TFont Font;
  TPoint PenPos;

  // Outline with the pen, interior with the brush; the right and bottom edges are exclusive.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // Text with its top-left corner at (x, y) on a brush-coloured cell as wide as the text and as
  // high as the font's cell; afterwards PenPos is (x + width, y).
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // The sum of the characters' advances.
  virtual int TextWidth(std::string_view text) = 0;
  // The font's cell height, the same for every text; equal to Font.Height when that is positive.
  virtual int TextHeight(std::string_view text) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // A one-pixel pen leaves the end point out; a wider pen draws round ends and joins.
  virtual void LineTo(int x, int y) = 0;
};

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

  // Called once after the first drawing since the pixels were last read through Image() or the
  // changes were last taken.
  std::function<void()> OnChange;

  // The pixels, with every drawing so far in them.
  const QImage& Image() const;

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
  mutable bool Changed = false;
  void NoteChange();
};

}  // namespace zahlwerk
