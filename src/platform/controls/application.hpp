#pragma once
// The application object: the connection to the display, or one line on stderr and exit code 1
// without one or on a screen Qt cannot paint; the program's identity on the desktop and the
// language of its texts; and the one place where an error that escapes a handler is caught. The
// error is shown in a box and the program goes on.

#include <QApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace zahlwerk {

class TApplication final : public QApplication {
 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows `message` in a modal error box over `window`, captioned "Zahlwerk" as the window is, one
  // box at a time: while a box is open, a repeat of the message on show is dropped and a
  // different one waits, the latest replacing any earlier one, until the open box is closed and
  // as long as its window is still shown. With OnError set, the message goes there instead.
  void ShowError(const QString& message, QWidget* window = nullptr);
  std::function<void(const QString& message)> OnError;

 private:
  bool BoxOpen = false;
  QString Shown;
  std::optional<QString> Waiting;
};

}  // namespace zahlwerk
