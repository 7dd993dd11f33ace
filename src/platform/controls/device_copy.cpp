// Private to the platform's controls: not part of its interface.
#include <QBackingStore>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <cstring>

#include "device_copy_p.hpp"
#include "platform/graphics/streaming_copy.hpp"

namespace zahlwerk {

bool CopyToDevice(QPainter& painter, const QImage& image, const QRect& source) {
  // A painter that is not active has no engine, which ends in false like any other device that
  // cannot be written to.
  const QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
  // This test is what makes the cast to QImage below valid.
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  auto* target = static_cast<QImage*>(device);
  const QImage::Format format = target->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;
  const QTransform transform = painter.deviceTransform();
  // Qt orders its transform types by complexity, so anything above TxScale rotates, shears or
  // projects.
  if (transform.type() > QTransform::TxScale || transform.m11() != transform.m22()) return false;
  // `source` is in bitmap pixels, so it is divided by the scale before mapping, while its size
  // stays as it is. With scale 2 and an offset of 10, a source at (40, 20) becomes (20, 10) and
  // lands at (50, 30).
  const QRect onDevice =
      QRect(transform.map(QPointF(source.topLeft() / transform.m11()).toPoint()), source.size());
  // Nothing is clipped: a rectangle partly outside is refused whole, before any pixel is written.
  if (!target->rect().contains(onDevice)) return false;
  auto* to = reinterpret_cast<QRgb*>(target->scanLine(onDevice.y())) + onDevice.x();
  const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(source.y())) + source.x();
  // Strides are counted in pixels because the row pointers are QRgb pointers.
  const qsizetype toStride = target->bytesPerLine() / qsizetype{sizeof(QRgb)};
  const qsizetype fromStride = image.bytesPerLine() / qsizetype{sizeof(QRgb)};
  // The rows of a bitmap that large come from memory, and the store's rows would only be evicted
  // there again before the X server reads them.
  if (LargerThanTheCaches(image.width(), image.height())) {
    StreamRows(to, toStride, from, fromStride, source.width(), source.height());
    return true;
  }
  // Rows are copied one by one, as either image may be wider than the part copied.
  const std::size_t rowBytes = static_cast<std::size_t>(source.width()) * sizeof(QRgb);
  for (int row = 0; row < source.height(); ++row)
    std::memcpy(to + row * toStride, from + row * fromStride, rowBytes);
  return true;
}

bool HasPaintEngine(const QWidget& widget) {
  QBackingStore* store = widget.backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  return device != nullptr && device->paintEngine() != nullptr;
}

}  // namespace zahlwerk
