#pragma once
// What the ticket's geometry gives on the default 236 x 236 surface, written out once for the
// tests of the geometry, the painting and the bitmap: the box edges of columns (and rows) 0 to 6,
// the same on both axes, each from its first pixel up to the one past its last.

#include <array>

namespace zahlwerk {

inline constexpr std::array<std::array<int, 2>, 7> Edges236 = {
    {{3, 30}, {37, 64}, {71, 98}, {105, 131}, {138, 165}, {172, 199}, {206, 233}}};

}  // namespace zahlwerk
