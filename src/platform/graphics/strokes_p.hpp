// Private to the platform's graphics: not part of its interface.
#pragma once

// The pixels of straight lines, for every pair of int ends, worked out only where they meet the
// bounds they are asked for. A one-pixel pen sets one pixel for each step along the longer axis,
// the end point left out; a wider pen exactly the pixels whose centre lies within half the pen's
// width of the segment between the centres of the end pixels, so that the stroke is centred on
// the pixels and has round ends. QPainter's aliased lines draw the end point of some lines and not
// of others, and its round caps set other pixels.

#include <functional>

#include "drawing/types.hpp"

namespace zahlwerk {

// Calls `pixel(x, y)` for every pixel of `bounds` on the thin line from `from` up to `to`: for step
// i of n along the longer axis, the shorter axis moves i / n of its way, rounded to the nearer
// pixel and at a half towards the end point.
void TraceThinLine(TPoint from, TPoint to, const TRect& bounds,
                   const std::function<void(int x, int y)>& pixel);

// Calls `span(y, left, right)` for every row of `bounds` that the stroke from `from` to `to` with a
// pen `width` wide meets, top to bottom, with the stroke's pixels on that row inside `bounds` from
// `left` up to `right` (exclusive).
void TraceWideStroke(TPoint from, TPoint to, int width, const TRect& bounds,
                     const std::function<void(int y, int left, int right)>& span);

}  // namespace zahlwerk
