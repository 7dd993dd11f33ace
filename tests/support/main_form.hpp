#pragma once
// The main form as the program creates it, for as long as a MainForm lives, with the errors that
// escape its handlers collected instead of shown; and what the window's tests see of it. Needs
// the program's application object (window_main.cpp).

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/application.hpp"
#include "window/Tip649.hpp"

namespace zahlwerk {

inline TApplication& Application() {
  return *static_cast<TApplication*>(QCoreApplication::instance());
}

class MainForm {
 public:
  MainForm() : Made(std::make_unique<TFrmTip>()) {
    Application().OnError = [this](const QString& error) { Errors.push_back(error.toStdString()); };
  }
  ~MainForm() { Application().OnError = nullptr; }
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  TFrmTip& Form() { return *Made; }

  // Shows the form and waits until the ticket has been painted and the draw has started.
  bool ShowAndWaitForPaint() {
    Form().show();
    return QTest::qWaitForWindowExposed(&Form()) &&
           QTest::qWaitFor([this] { return Form().TmrTip.isActive(); });
  }

  // What handlers raised, in order.
  std::vector<std::string> Errors;

 private:
  std::unique_ptr<TFrmTip> Made;
};

// What `widget` shows on screen, in QImage::Format_RGB32.
inline QImage GrabRgb32(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace zahlwerk
