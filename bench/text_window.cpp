// The start-up floor: a Qt Widgets window with the program's 240 x 240 client area, where the
// program's window opens, that paints one line of Arial text. Its first pixel on screen needs
// what any Qt window with text needs: the display connection, the font database and a font, one
// paint and one copy to the screen.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TextWindow final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(QFont("Arial", 12));
    painter.drawText(20, 40, "Zahlwerk");
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TextWindow window;
  window.setWindowTitle("Text");
  window.move(200, 108);
  window.resize(240, 240);
  window.show();
  return application.exec();
}
