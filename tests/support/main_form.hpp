#pragma once
// The main form as the program creates it, for as long as a MainForm lives, with the errors its
// handlers raise collected instead of shown; and what the window's tests see of it.

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/controls/application.hpp"
#include "window/Tip649.hpp"

namespace zahlwerk {

class MainForm {
 public:
  MainForm() {
    Application().OnException = [this](TObject*, const std::exception& error) {
      Errors.push_back(error.what());
    };
    Application().CreateForm(FrmTip);
  }

  ~MainForm() {
    Application().DestroyForms();
    Application().OnException = nullptr;
    FrmTip = nullptr;
  }

  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  TFrmTip& Form() { return *FrmTip; }

  // Shows the form and waits until it has been painted; whether it was.
  bool ShowAndWaitForPaint() {
    Form().Show();
    return QTest::qWaitForWindowExposed(Form().Widget()) &&
           QTest::qWaitFor([this] { return Form().Painted(); });
  }

  // What handlers raised, in order.
  std::vector<std::string> Errors;
};

// What `widget` shows on screen, in QImage::Format_RGB32.
inline QImage GrabRgb32(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace zahlwerk
