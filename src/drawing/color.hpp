#pragma once
// Colours as the drawing interface names them: plain RGB values and the system colours, which the
// platform resolves from its palette when it draws them.

#include <cstdint>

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

}  // namespace zahlwerk
