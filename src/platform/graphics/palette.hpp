#pragma once
// The RGB values of the drawing interface's colours on this system. This header is free of Qt.

#include "drawing/color.hpp"

namespace zahlwerk {

// The RGB value of a system colour, taken from the application's palette.
TColor SystemColorToRgb(TColor color);

// The RGB value of a colour, system colours taken from the application's palette. Inline, as
// every drawing operation asks for its colours and most are plain RGB values.
inline TColor ColorToRgb(TColor color) {
  return (color & 0xFF000000) == 0 ? color : SystemColorToRgb(color);
}

}  // namespace zahlwerk
