// Private to the platform's controls: not part of its interface.
#pragma once

// The image's copy of its bitmap straight into the window's backing store. Qt's own blit of a
// large image hands its rows to a thread pool, whose hand-overs cost more than the copy, so the
// image copies the rows itself where it can. It can when all of these hold:
// - the painter paints on a QImage (the backing store of a raster window) in RGB32 or premultiplied
//   ARGB32; the bitmap's pixels are opaque, so they read the same in either format;
// - the painter's transform is a translation with at most one scale, the same on both axes, so the
//   bitmap's device pixels map one to one onto the store's;
// - the rows to be copied lie inside the store.
// Otherwise it copies nothing and says so, and the caller draws the image through the painter.

class QImage;
class QPainter;
class QRect;
class QWidget;

namespace zahlwerk {

// Copies the `source` rows of the opaque 32-bit `image` into the painter's device at the same
// place, when it can; whether it did.
bool CopyToDevice(QPainter& painter, const QImage& image, const QRect& source);

// Whether Qt can paint `widget` through its backing store now.
bool HasPaintEngine(const QWidget& widget);

}  // namespace zahlwerk
