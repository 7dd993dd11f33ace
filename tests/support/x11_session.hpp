#pragma once
// The program under test on an X server of its own: a fresh Xvfb on a free display, the program
// started on it, and what a person at that screen does and sees, through xdotool and ImageMagick.
// Every failure of the machinery throws std::runtime_error with the reason.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zahlwerk::e2e {

using namespace std::chrono_literals;

// How long a test waits for the program, the server or a tool to do what each does within a
// quarter of a second on an idle machine (start, show a tip or a still picture, end): more than
// ten times that, so that the tests hold on two cores under a load of 15. A wait that is met ends
// at once.
inline constexpr std::chrono::milliseconds Patience = 30s;

// Checks `condition` every 20 ms until it holds or `timeout` has passed; whether it held.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// A duration as a message reads it: "30 s", "0.5 s".
std::string Seconds(std::chrono::milliseconds duration);

// How the server and the program are set up.
struct SessionOptions {
  // Xvfb's screen: width x height, and x depth unless that is 24.
  QString Screen = QStringLiteral("800x600");
  // Variables added to the program's environment, as NAME=VALUE.
  QStringList Environment = {};
  // The program's command line.
  QStringList Arguments = {};
};

class Session {
 public:
  // Starts the server and the program on it; their output goes to files whose names begin with
  // `logPrefix`.
  Session(const QString& program, const QString& logPrefix, const SessionOptions& options = {});
  // Ends the program, if it still runs, and then the server.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Waits until exactly one visible window is named "Zahlwerk" and makes it the window the other
  // calls act on.
  void FindWindow(std::chrono::milliseconds timeout);
  // The window's client area in screen coordinates.
  QRect ClientArea() const;
  // The whole screen as a person sees it, in QImage::Format_RGB32.
  QImage Screenshot() const;
  // The screen's pixels at `points`, each read alone: a few points of a screen of gigabytes come
  // at once, where a screenshot of it takes seconds.
  std::vector<QRgb> ScreenPixels(const std::vector<QPoint>& points) const;
  // A left click at `point`, relative to the client area.
  void Click(QPoint point) const;
  void Resize(int width, int height) const;
  // Gives the window the keyboard focus and types `keys` there, in xdotool's names ("space",
  // "ctrl+c").
  void Type(const QString& keys) const;
  // The text on the clipboard, or nothing when no program offers any.
  std::optional<QString> ClipboardText() const;
  // Asks the window, or another one of the program's, to close, as a window manager's close
  // button does.
  void RequestClose() const;
  void RequestClose(const QString& window) const;
  // The visible windows named exactly `name`, case and all.
  QStringList VisibleWindowsNamed(const QString& name) const;
  // Ends the X server under the running program, with SIGTERM or SIGKILL.
  void EndServer(bool kill);
  // Has the server close the program's connection, as xkill does.
  void KillWindow() const;
  // The program's resident memory in KiB, from /proc.
  long ResidentKilobytes() const;
  // The program's exit code once it has ended normally within `timeout`; nothing if it still
  // runs or crashed.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // What the program has written to its standard error so far.
  QString ProgramErrors() const;

 private:
  QString Display;
  // Xvfb's own process, under the xvfb-server script that Server runs.
  int ServerProcess = 0;
  QString ProgramLog;
  QString Window;
  std::unique_ptr<QProcess> Server = std::make_unique<QProcess>();
  std::unique_ptr<QProcess> Program = std::make_unique<QProcess>();

  struct ToolRun {
    int ExitCode = 0;
    QByteArray Output;
    QByteArray Errors;
  };
  ToolRun Run(const QString& tool, const QStringList& arguments) const;
  // The tool's output; a tool that fails throws.
  QByteArray Tool(const QString& tool, const QStringList& arguments) const;
};

}  // namespace zahlwerk::e2e
