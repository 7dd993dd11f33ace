#pragma once
// The message boxes of the application's default error handling, one at a time. While a box is
// open the program goes on underneath, and a further error opens no other box: a repeat of the
// message on show is dropped, and a different one waits, the latest replacing any earlier one,
// to be shown once the open box is closed. So boxes never nest, however many errors come, and
// each one the user is shown is still current. This header is free of Qt.

#include <optional>
#include <string>

class QWidget;

namespace zahlwerk {

class ErrorBoxes {
 public:
  // Shows `message` in a modal error box with one OK button, captioned `title`, over `parent`
  // (or over no window when null), and returns when it and every box waiting after it are
  // closed; while a box is open, only notes the message and returns at once. The waiting box is
  // not shown once `parent` has been hidden or destroyed.
  void Show(const std::string& title, const std::string& message, QWidget* parent);
  // Whether a box is open now.
  bool Open() const { return IsOpen; }

 private:
  bool IsOpen = false;
  std::string Shown;
  std::optional<std::string> Waiting;
};

}  // namespace zahlwerk
