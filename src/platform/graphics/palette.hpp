#pragma once
// The RGB values of the drawing interface's colours on this system. This header is free of Qt.

#include "drawing/color.hpp"

namespace zahlwerk {

// The RGB value of a colour, system colours taken from the application's palette.
TColor ColorToRgb(TColor color);

}  // namespace zahlwerk
