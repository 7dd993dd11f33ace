#pragma once
// Where two paints of the ticket on the same surface can differ: only in the crosses that one tip
// has and the other lacks, since the rest of the two paints is the same and every cross is the same
// blue. So the whole paint of one tip becomes that of the next when the empty ticket's pixels come
// back under the crosses that go and the next tip is crossed out, and only the changed parts need
// to reach the screen: a small part of a large surface.

#include <vector>

#include "drawing/types.hpp"
#include "geometry/geometry.hpp"
#include "model/tip.hpp"

namespace zahlwerk {

// Strips across each stroke of a cross of a number in one tip and not in the other, each over a
// band of the stroke's rows, more of them on a longer stroke, that hold every pixel the cross pen
// sets for the stroke, its round ends included; all inside the surface (0, 0) to (width, height).
// None when the tips hold the same numbers. The empty tip has no crosses.
std::vector<TRect> ChangedParts(int width, int height, double rowHeight, double colWidth,
                                const TTip& before, const TTip& after);

}  // namespace zahlwerk
