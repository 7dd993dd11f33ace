// The CPU floor the program's ticks are measured against: a Qt Widgets window with the program's
// 240 x 240 client area whose widget updates twelve 16 x 16 squares every 80 ms
// (rects_widget.hpp).
#include <QApplication>
#include <QTimer>

#include "rects_widget.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TRectsWidget window;
  window.setWindowTitle("Rectangles");
  window.move(200, 108);
  window.resize(240, 240);
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &window, &TRectsWidget::Tick);
  timer.start(80);
  window.show();
  return application.exec();
}
