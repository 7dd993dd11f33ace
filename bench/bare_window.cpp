// The floor the program is measured against: an empty Qt Widgets window with a 240 x 240 client
// area where the program's window opens, and the message loop.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare");
  window.move(200, 108);
  window.resize(240, 240);
  window.show();
  return application.exec();
}
