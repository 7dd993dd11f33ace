#pragma once
// A font as the canvas keeps it, and the screen resolution that ties its size in points to its
// height in pixels.

#include <string>

#include "color.hpp"
#include "muldiv.hpp"

namespace zahlwerk {

// The screen's logical resolution, 96 until the application reads the real one at start-up.
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int pixelsPerInch);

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

}  // namespace zahlwerk
