#pragma once
// A font as the canvas keeps it, with the resolution that ties its size in points to its height
// in pixels.

#include <string>

#include "color.hpp"
#include "muldiv.hpp"

namespace zahlwerk {

// Height in pixels: positive asks for that character cell height (ascent plus descent), negative
// for that character (em) height, and 0 for the default size, an em height of 8 points.
// Size is in points and tied to Height by PixelsPerInch, the screen's logical resolution, which
// the canvas is given.
struct TFont {
  std::string Name = "Arial";
  TColor Color = clBlack;
  int Height = 0;
  int PixelsPerInch = 96;

  int Size() const { return -MulDiv(Height, 72, PixelsPerInch); }
  void SetSize(int size) { Height = -MulDiv(size, PixelsPerInch, 72); }
};

inline constexpr int DefaultFontPoints = 8;

}  // namespace zahlwerk
