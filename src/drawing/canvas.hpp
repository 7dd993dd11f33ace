#pragma once
// The drawing interface the painting is written against: pen, brush and font, and the abstract
// canvas that keeps them as its drawing state. Shapes land exactly on the pixels their integer
// coordinates name; a canvas that cannot have what it needs raises EOutOfResources. Nothing here
// depends on a window system.

#include <stdexcept>
#include <string_view>

#include "color.hpp"
#include "font.hpp"
#include "types.hpp"

namespace zahlwerk {

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

// Raised when the system cannot provide a drawing resource, such as a bitmap of a given size; its
// text is for the user.
class EOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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
  // The pixels whose centre lies within half the pen's width of the segment from PenPos's pixel
  // centre to (x, y)'s, round ends included; a pen narrower than 1 draws as one 1 wide.
  virtual void LineTo(int x, int y) = 0;
};

}  // namespace zahlwerk
