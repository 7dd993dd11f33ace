// Private to the platform's controls: not part of its interface.
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "direct_screen_p.hpp"

namespace zahlwerk {

namespace {

// Colours are first reduced to a cube of six levels a channel, which holds the ticket's pure red,
// blue and white exactly and bounds the colormap cells asked for at 216.
constexpr int Levels = 6;
constexpr int LevelStep = 255 / (Levels - 1);

int LevelOf(int channel) {
  return (channel + LevelStep / 2) / LevelStep;
}

int BitsPerPixel(xcb_connection_t* connection, int depth) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_format_t* formats = xcb_setup_pixmap_formats(setup);
  for (int index = 0; index < xcb_setup_pixmap_formats_length(setup); ++index) {
    if (formats[index].depth == depth) return formats[index].bits_per_pixel;
  }
  return 0;
}

// The colormap the window's pixels are to be read through. Qt gives a window a colormap of its
// own, which the screen shows only while a window manager installs it; a window of the screen's
// own visual is switched to the screen's default colormap, which is always shown.
xcb_colormap_t ShownColormap(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root,
                             const xcb_get_window_attributes_reply_t& attributes) {
  for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
       screen.rem > 0; xcb_screen_next(&screen)) {
    if (screen.data->root != root || screen.data->root_visual != attributes.visual) continue;
    const std::uint32_t colormap = screen.data->default_colormap;
    xcb_change_window_attributes(connection, window, XCB_CW_COLORMAP, &colormap);
    return colormap;
  }
  return attributes.colormap;
}

}  // namespace

struct DirectScreen::Target {
  xcb_connection_t* Connection = nullptr;
  xcb_window_t Window = 0;
  xcb_colormap_t Colormap = 0;
  xcb_gcontext_t Context = 0;
  std::uint32_t MaximumRequestBytes = 0;
  std::array<std::optional<std::uint8_t>, Levels * Levels * Levels> Pixels;
  std::vector<std::pair<int, std::uint8_t>> Allocated;
  std::vector<std::uint8_t> Rows;

  ~Target() {
    if (Context != 0) xcb_free_gc(Connection, Context);
  }

  // The pixel value for cube entry `index`: a cell of the colormap with that colour, or the
  // nearest of those already had when the colormap is full.
  std::uint8_t PixelFor(int index) {
    if (const std::optional<std::uint8_t>& known = Pixels[index]) return *known;
    const auto level = [](int value) {
      return static_cast<std::uint16_t>(value * LevelStep * 257);
    };
    const int red = index / (Levels * Levels);
    const int green = index / Levels % Levels;
    const int blue = index % Levels;
    xcb_alloc_color_reply_t* reply = xcb_alloc_color_reply(
        Connection, xcb_alloc_color(Connection, Colormap, level(red), level(green), level(blue)),
        nullptr);
    std::uint8_t pixel = 0;
    if (reply != nullptr) {
      pixel = static_cast<std::uint8_t>(reply->pixel);
      Allocated.emplace_back(index, pixel);
      std::free(reply);
    } else {
      int nearest = std::numeric_limits<int>::max();
      for (const auto& [other, value] : Allocated) {
        const int dr = other / (Levels * Levels) - red;
        const int dg = other / Levels % Levels - green;
        const int db = other % Levels - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < nearest) nearest = distance, pixel = value;
      }
    }
    Pixels[index] = pixel;
    return pixel;
  }
};

DirectScreen::DirectScreen() = default;
DirectScreen::~DirectScreen() = default;

bool DirectScreen::Draw(const QWidget& widget, const QImage& image, const QRect& source,
                        const QPoint& at) {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  const QWidget* window = widget.window();
  if (x11 == nullptr || window == nullptr || !window->testAttribute(Qt::WA_WState_Created))
    return false;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  if (!Window || Window->Connection != connection || Window->Window != id) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, id), nullptr);
    const bool eightBits = geometry != nullptr && attributes != nullptr && geometry->depth == 8 &&
                           BitsPerPixel(connection, 8) == 8;
    auto target = std::make_unique<Target>();
    if (eightBits) {
      target->Connection = connection;
      target->Window = id;
      target->Colormap = ShownColormap(connection, id, geometry->root, *attributes);
      target->Context = xcb_generate_id(connection);
      xcb_create_gc(connection, target->Context, id, 0, nullptr);
      target->MaximumRequestBytes = xcb_get_maximum_request_length(connection) * 4;
    }
    std::free(geometry);
    std::free(attributes);
    if (!eightBits) return false;
    Window = std::move(target);
  }
  const QPoint origin = widget.mapTo(window, at);
  const int width = source.width();
  // Rows of an 8-bit image are padded to 32 bits.
  const int stride = (width + 3) & ~3;
  // Each request carries as many rows as fit, leaving room for its header.
  const std::uint32_t roomBytes = std::max<std::uint32_t>(Window->MaximumRequestBytes, 64) - 64;
  const int rowsPerRequest = std::max(1, static_cast<int>(roomBytes / std::max(stride, 1)));
  for (int first = 0; first < source.height(); first += rowsPerRequest) {
    const int rows = std::min(rowsPerRequest, source.height() - first);
    Window->Rows.assign(static_cast<std::size_t>(stride) * rows, 0);
    for (int row = 0; row < rows; ++row) {
      const auto* line =
          reinterpret_cast<const QRgb*>(image.constScanLine(source.y() + first + row)) + source.x();
      std::uint8_t* out = Window->Rows.data() + static_cast<std::size_t>(row) * stride;
      for (int x = 0; x < width; ++x) {
        const int index = (LevelOf(qRed(line[x])) * Levels + LevelOf(qGreen(line[x]))) * Levels +
                          LevelOf(qBlue(line[x]));
        out[x] = Window->PixelFor(index);
      }
    }
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, id, Window->Context,
                  static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows),
                  static_cast<std::int16_t>(origin.x()),
                  static_cast<std::int16_t>(origin.y() + first), 0, 8,
                  static_cast<std::uint32_t>(Window->Rows.size()), Window->Rows.data());
  }
  xcb_flush(connection);
  return true;
}

}  // namespace zahlwerk
