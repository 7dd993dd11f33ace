#include "image.hpp"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <utility>
#include <vector>

#include "application.hpp"
#include "device_copy_p.hpp"
#include "direct_screen_p.hpp"
#include "form_p.hpp"
#include "qt_conversions_p.hpp"

namespace zahlwerk {

TBitmap& TPicture::Bitmap() {
  if (!Graphic) {
    Graphic = std::make_unique<TBitmap>();
    Graphic->OnChange = OnChange;
  }
  return *Graphic;
}

namespace {

// The union of `parts`, merged in pairs: a region grown one part at a time goes over all of its
// rectangles for each part, which for the strips along a tip's crosses costs more than the copy.
QRegion UnionOf(std::vector<QRegion>& parts) {
  for (std::size_t step = 1; step < parts.size(); step *= 2)
    for (std::size_t index = 0; index + step < parts.size(); index += 2 * step)
      parts[index] += parts[index + step];
  return parts.empty() ? QRegion() : parts.front();
}

}  // namespace

// Shows the bitmap unscaled at the top-left corner; what it does not cover shows the panel's
// face. A click is a left press and release inside; a double click's second press is not one.
class ImageWidget final : public QWidget {
 public:
  ImageWidget(TImage& owner, QWidget* parent) : QWidget(parent), Owner(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // Asks for a paint of the parts of the bitmap that changed, once the running handler is done.
  void ShowChanges() {
    if (!Owner.Picture.HasGraphic()) return;
    const qreal ratio = devicePixelRatioF();
    std::vector<QRegion> parts;
    for (const TRect& part : Owner.Picture.Bitmap().TakeChanges()) {
      const QPoint topLeft(static_cast<int>(std::floor(part.Left / ratio)),
                           static_cast<int>(std::floor(part.Top / ratio)));
      const QPoint bottomRight(static_cast<int>(std::ceil(part.Right / ratio)),
                               static_cast<int>(std::ceil(part.Bottom / ratio)));
      parts.emplace_back(QRect(topLeft, bottomRight - QPoint(1, 1)));
    }
    update(UnionOf(parts));
  }

 protected:
  // Copies the bitmap's device pixels one to one into the parts that need painting. Where Qt
  // cannot paint the window, they go to the screen directly, or not at all.
  void paintEvent(QPaintEvent* event) override {
    if (HasPaintEngine(*this))
      PaintThroughQt(event->region());
    else
      PaintDirect(event->region());
    NoteFormPainted(this);
  }

  void PaintThroughQt(const QRegion& region) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    QRect covered;
    if (Owner.Picture.HasGraphic()) {
      TBitmap& bitmap = Owner.Picture.Bitmap();
      bitmap.NoteShown();
      const QImage& image = bitmap.Image();
      covered =
          QRect(0, 0, std::lround(image.width() / ratio), std::lround(image.height() / ratio));
      for (const QRect& part : region.intersected(covered)) {
        const QRect source(std::lround(part.x() * ratio), std::lround(part.y() * ratio),
                           std::lround(part.width() * ratio), std::lround(part.height() * ratio));
        if (!CopyToDevice(painter, image, source)) painter.drawImage(QRectF(part), image, source);
      }
    }
    for (const QRect& part : region.subtracted(covered))
      painter.fillRect(part, ToQColor(clBtnFace));
  }

  void PaintDirect(const QRegion& region) {
    if (!Owner.Picture.HasGraphic() || devicePixelRatioF() != 1) return;
    TBitmap& bitmap = Owner.Picture.Bitmap();
    bitmap.NoteShown();
    const QImage& image = bitmap.Image();
    for (const QRect& part : region.intersected(image.rect())) {
      if (!Screen.Draw(*this, image, part, part.topLeft())) return;
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Pressed = true;
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Pressed = false;
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !std::exchange(Pressed, false)) return;
    if (rect().contains(event->position().toPoint())) Owner.Clicked();
  }

 private:
  TImage& Owner;
  bool Pressed = false;
  DirectScreen Screen;
};

TImage::TImage(TWinControl& parent, const TImageProperties& properties)
    : OnClick(properties.OnClick), Window(std::make_unique<ImageWidget>(*this, parent.Widget())) {
  Align = properties.Align;
  Window->setGeometry(properties.Left, properties.Top, properties.Width, properties.Height);
  Picture.OnChange = [widget = static_cast<ImageWidget*>(Window.get())] {
    QMetaObject::invokeMethod(
        widget, [widget] { widget->ShowChanges(); }, Qt::QueuedConnection);
  };
  parent.Adopt(*this);
}

TImage::~TImage() = default;

QWidget* TImage::Widget() const {
  return Window.get();
}

int TImage::DeviceWidth() const {
  return std::lround(Width() * Window->devicePixelRatioF());
}
int TImage::DeviceHeight() const {
  return std::lround(Height() * Window->devicePixelRatioF());
}

TCanvas& TImage::Canvas() {
  if (!Picture.HasGraphic()) {
    Picture.Bitmap().SetSize(DeviceWidth(), DeviceHeight());
  }
  return Picture.Bitmap().Canvas();
}

void TImage::Clicked() {
  Application().Dispatch(OnClick, this);
}

}  // namespace zahlwerk
