#pragma once
// A form: a top-level window that aligns its children and tells the application when it has
// first been painted. This header is free of Qt.

#include <memory>
#include <string>

#include "control.hpp"

namespace zahlwerk {

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

struct TFormProperties {
  int Left = 0;
  int Top = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::string Caption;
  bool Sizeable = true;
  bool MinimizeBox = true;
  bool MaximizeBox = true;
  TWindowState WindowState = wsNormal;
  // An XPM picture, or null for none.
  const char* const* Icon = nullptr;
  TNotifyEvent OnCreate;
};

class TForm : public TWinControl {
 public:
  explicit TForm(const TFormProperties& properties);
  ~TForm() override;

  TNotifyEvent OnCreate;

  QWidget* Widget() const override;
  std::string Caption() const;
  void Show();
  // Whether the form has been painted on screen since it was first shown; its widgets report
  // their paints.
  bool Painted() const { return HasPainted; }
  void NotePainted();

 private:
  std::unique_ptr<QWidget> Window;
  bool HasPainted = false;
};

}  // namespace zahlwerk
