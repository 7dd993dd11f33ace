#pragma once
// Colours as the drawing interface names them: plain RGB values.

#include <cstdint>

namespace zahlwerk {

// 0x00RRGGBB.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;

}  // namespace zahlwerk
