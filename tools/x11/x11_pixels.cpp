/*
 * Fetches each point as its own 1x1 image, queuing every request before collecting replies in the
 * same order, so result i belongs to point i.
 */
#include "x11_pixels.hpp"

#include <cstdlib>

namespace zahlwerk::x11 {

std::vector<std::uint32_t> ReadPixels(xcb_connection_t* connection, xcb_drawable_t drawable,
                                      const std::vector<Point>& points) {
  std::vector<xcb_get_image_cookie_t> cookies;
  cookies.reserve(points.size());
  for (const Point& point : points)
    cookies.push_back(xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable,
                                    static_cast<std::int16_t>(point.X),
                                    static_cast<std::int16_t>(point.Y), 1, 1, ~0u));
  std::vector<std::uint32_t> pixels;
  pixels.reserve(points.size());
  for (const xcb_get_image_cookie_t cookie : cookies) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    std::uint32_t pixel = 0;
    // The length check keeps the three byte reads below inside the reply.
    if (reply != nullptr && xcb_get_image_data_length(reply) >= 3) {
      const std::uint8_t* data = xcb_get_image_data(reply);
      // Lowest byte first: 0x33, 0x22, 0x11 give 0x112233; a fourth byte is ignored.
      pixel = data[0] | (data[1] << 8) | (data[2] << 16);
    }
    // The caller owns the reply; free accepts the null of a failed request.
    std::free(reply);
    pixels.push_back(pixel);
  }
  return pixels;
}

}  // namespace zahlwerk::x11
