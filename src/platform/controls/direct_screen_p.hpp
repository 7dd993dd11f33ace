// Private to the platform's controls: not part of its interface.
#pragma once
// Drawing straight into a widget's X window, for screens whose windows Qt cannot paint at all: on
// an 8-bit colour screen Qt's raster backing store has no image format and hence no paint engine.
// Each colour becomes the nearest one the window's colormap can give. This header is free of Qt.

#include <cstdint>
#include <memory>

class QImage;
class QPoint;
class QRect;
class QWidget;

namespace zahlwerk {

class DirectScreen {
 public:
  DirectScreen();
  ~DirectScreen();
  DirectScreen(const DirectScreen&) = delete;
  DirectScreen& operator=(const DirectScreen&) = delete;

  // Copies the `source` part of `image`, a 32-bit RGB image, to `at` in `widget`'s coordinates,
  // unscaled. Whether it could: only windows of 8 bits a pixel on an X display are drawn.
  bool Draw(const QWidget& widget, const QImage& image, const QRect& source, const QPoint& at);

 private:
  struct Target;
  std::unique_ptr<Target> Window;
};

}  // namespace zahlwerk
