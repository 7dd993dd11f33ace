// The CPU floor: a Qt Widgets window with the program's 240 x 240 client area that every tip
// period fills an image the size of the program's ticket (the client area less a frame of 2 pixels,
// so 236 x 236 when it opens and 3836 x 2156 on a whole 3840 x 2160 screen) with white and copies
// it to the screen: the least a window costs that repaints its whole picture on every tick.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "config.hpp"

namespace {

constexpr int Frame = 2;

class FillWindow final : public QWidget {
 public:
  FillWindow() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QObject::connect(&Timer, &QTimer::timeout, this, [this] { Tick(); });
    Timer.setTimerType(Qt::PreciseTimer);
    Timer.start(zahlwerk::TipPeriodMilliseconds);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    Picture = QImage(size().shrunkBy({Frame, Frame, Frame, Frame}), QImage::Format_RGB32);
    Tick();
  }

  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const QRect picture(QPoint(Frame, Frame), Picture.size());
    for (const QRect& part : event->region().subtracted(picture))
      painter.fillRect(part, palette().button());
    painter.drawImage(picture.topLeft(), Picture);
  }

 private:
  QImage Picture;
  QTimer Timer;

  void Tick() {
    Picture.fill(Qt::white);
    update(QRect(QPoint(Frame, Frame), Picture.size()));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  FillWindow window;
  window.setWindowTitle("Fill");
  window.move(200, 108);
  window.resize(240, 240);
  window.show();
  return application.exec();
}
