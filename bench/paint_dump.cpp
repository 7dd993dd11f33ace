// Writes the pixels of the ticket paint at a table of surface sizes, with and without a tip, as
// raw 32-bit rows, one file a case, into a directory: saved from one build and compared byte for
// byte with another's (cmp), they show whether a change of the drawing code moved any pixel.
// Each size paints one bitmap several times over, as the window does: a whole paint, the ticket
// with the empty tip painted, its pixels under every cross saved and the tip's crosses set, and
// after that mostly a tick, the saved pixels given back under the crosses that go and the next
// tip's crosses set, reading the pixels between some of the paints and not between others.
// Usage: zahlwerk-paint-dump DIRECTORY
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "geometry/geometry.hpp"
#include "painting/changed_parts.hpp"
#include "painting/painting.hpp"
#include "platform/graphics/bitmap.hpp"

namespace {

using namespace zahlwerk;

struct Size {
  int Width;
  int Height;
};

constexpr Size Sizes[] = {{1, 1},       {2, 2},       {3, 5},       {5, 3},       {7, 7},
                          {13, 11},     {17, 17},     {18, 18},     {50, 20},     {20, 50},
                          {64, 64},     {100, 100},   {236, 236},   {240, 240},   {237, 119},
                          {119, 237},   {500, 1000},  {1000, 500},  {1280, 1024}, {1920, 1080},
                          {2560, 1600}, {3000, 3000}, {3840, 2160}, {2160, 3840}};

const TTip Corners{{1, 7, 43, 49, 25, 13}};
const TTip Middle{{7, 13, 22, 31, 40, 49}};

bool Save(const QImage& image, const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  for (int y = 0; y < image.height(); ++y)
    file.write(reinterpret_cast<const char*>(image.constScanLine(y)), 4LL * image.width());
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zahlwerk-paint-dump DIRECTORY\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const std::string directory = argv[1];
  bool saved = true;
  for (const Size size : Sizes) {
    const TTicketLayout layout(size.Width, size.Height);
    TBitmap bitmap;
    bitmap.SetSize(size.Width, size.Height);
    TCrossPixels crosses;
    TTip shown;
    const auto tick = [&](const TTip& tip) {
      ChangeCrosses(crosses, bitmap.Pixels(), shown, tip);
      shown = tip;
    };
    const auto paint = [&](const TTip& tip) {
      PaintTicket(bitmap.Canvas(), layout, TTip{});
      crosses = TCrossPixels(bitmap.Pixels(), layout.Crosses, CrossPenWidth);
      shown = {};
      tick(tip);
    };
    const std::string stem =
        directory + "/" + std::to_string(size.Width) + "x" + std::to_string(size.Height);
    paint({});
    saved = Save(bitmap.Image(), stem + "-empty.raw") && saved;
    tick(Middle);
    tick(Corners);
    saved = Save(bitmap.Image(), stem + "-corners.raw") && saved;
    tick(Middle);
    paint({});
    tick(Middle);
    saved = Save(bitmap.Image(), stem + "-middle.raw") && saved;
  }
  return saved ? 0 : 1;
}
