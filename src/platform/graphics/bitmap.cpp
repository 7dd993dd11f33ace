#include "bitmap.hpp"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "font_face_p.hpp"
#include "platform/translation/translation.hpp"

namespace zahlwerk {

TBitmap::TBitmap(int pixelsPerInch) {
  Font.PixelsPerInch = pixelsPerInch;
}

// Defined here, where TBitmapCanvas is complete, as unique_ptr needs the whole type to delete it.
TBitmap::~TBitmap() = default;

// Qt answers a size beyond its limits, or one it cannot allocate, with a null image and a warning.
void TBitmap::SetSize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == Width() && height == Height()) return;
  const QImage& old = Image();
  QImage resized;
  if (width > 0 && height > 0) {
    const auto sizeText = [&](const char* source) {
      return Translate("TBitmap", source).arg(width).arg(height).toStdString();
    };
    if (4LL * width > std::numeric_limits<int>::max() ||
        4LL * width * height > std::numeric_limits<qsizetype>::max() / 2)
      throw EOutOfResources(sizeText(
          QT_TRANSLATE_NOOP("TBitmap", "Cannot create a bitmap of %1 x %2 pixels: too large")));
    resized = QImage(width, height, QImage::Format_RGB32);
    if (resized.isNull())
      throw EOutOfResources(sizeText(
          QT_TRANSLATE_NOOP("TBitmap", "Cannot create a bitmap of %1 x %2 pixels: out of memory")));
    resized.fill(Qt::white);
    const int keptBytes = 4 * std::min(width, old.width());
    for (int y = 0; y < std::min(height, old.height()); ++y)
      std::memcpy(resized.scanLine(y), old.constScanLine(y), keptBytes);
  }
  if (Painter.isActive()) Painter.end();
  Picture = std::move(resized);
  SizeWidth = width;
  SizeHeight = height;
}

// bits() copies the pixels once if a copy of them is kept; a null image has none.
TPixelBuffer TBitmap::Pixels() {
  Image();
  return {reinterpret_cast<std::uint32_t*>(Picture.bits()), Picture.width(), Picture.height(),
          Picture.bytesPerLine()};
}

const QImage& TBitmap::Image() const {
  if (Painter.isActive()) Painter.end();
  return Picture;
}

}  // namespace zahlwerk
