#pragma once
// Pixels read off an X server, a few at a time: reading a whole large screen takes seconds and a
// gigabyte, where a handful of points answer the question.

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace zahlwerk::x11 {

struct Point {
  int X = 0;
  int Y = 0;
};

// The pixels of `drawable` at `points`, each as 0x00RRGGBB on a 24-bit screen. The requests go
// out together and the replies are awaited once; a point the server gives no pixel for, outside
// the drawable or with the connection lost, reads as 0.
std::vector<std::uint32_t> ReadPixels(xcb_connection_t* connection, xcb_drawable_t drawable,
                                      const std::vector<Point>& points);

}  // namespace zahlwerk::x11
