/*
 * Runs a program on an Xvfb server of its own and drives it from outside, through command-line
 * tools and xcb. The constructor starts the server, learns the display number from its output and
 * starts the program there. FindWindow then stores the window id that clicks, keys, resizing and
 * geometry queries hand to xdotool, so it has to come before them. Run starts a tool on that
 * display and throws when it does not end normally; Tool also throws on a nonzero exit code.
 */
#include "x11_session.hpp"

#include <signal.h>
#include <sys/prctl.h>

#include <QFile>
#include <QProcessEnvironment>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "x11_close.hpp"
#include "x11_pixels.hpp"

namespace zahlwerk::e2e {
namespace {

constexpr std::chrono::milliseconds EndTimeout = 3s;

// A test that dies, however it dies, takes its server and program with it.
void DieWithParent(QProcess& process) {
  // The modifier runs in the child between fork and exec, and the setting survives exec, so this
  // must be called before start().
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

int Milliseconds(std::chrono::milliseconds duration) {
  return static_cast<int>(duration.count());
}

[[noreturn]] void Fail(const QString& reason) {
  throw std::runtime_error(reason.toStdString());
}

QString ReadLog(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tested before the clock, so even a timeout of zero tests it once.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

std::string Seconds(std::chrono::milliseconds duration) {
  return QString::number(duration.count() / 1000.0).toStdString() + " s";
}

Session::Session(const QString& program, const QString& logPrefix, const SessionOptions& options)
    : ProgramLog(logPrefix + "-zahlwerk.log") {
  const QString serverLog = logPrefix + "-xvfb.log";
  DieWithParent(*Server);
  Server->setStandardErrorFile(serverLog);
  // The server announces its display's number, and then its process id, once it accepts
  // connections.
  Server->start(ZAHLWERK_XVFB_SERVER, {options.Screen});
  if (!Server->waitForStarted(Milliseconds(Patience)))
    Fail("cannot start Xvfb: " + Server->errorString());
  QByteArray announced;
  const bool ready = WaitFor(
      [&] {
        // No event loop runs here, so this call is what lets QProcess read the pipe and notice an
        // ended server. The line may come in pieces, hence the appending.
        Server->waitForReadyRead(0);
        announced += Server->readAllStandardOutput();
        return announced.contains('\n') || Server->state() == QProcess::NotRunning;
      },
      Patience);
  if (!ready || !announced.contains('\n'))
    Fail("Xvfb announced no display; its log " + serverLog + ":\n" + ReadLog(serverLog));
  // An output of "99 4242\n" gives the display ":99" and the server process 4242.
  const QByteArrayList numbers = announced.trimmed().split(' ');
  Display = ":" + QString::fromLatin1(numbers.front());
  ServerProcess = numbers.back().toInt();

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", Display);
  // Either variable could steer Qt away from the X server. They go before the options are applied,
  // so a test can still set them.
  environment.remove("QT_QPA_PLATFORM");
  environment.remove("WAYLAND_DISPLAY");
  for (const QString& variable : options.Environment)
    environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
  DieWithParent(*Program);
  Program->setProcessEnvironment(environment);
  Program->setStandardInputFile(QProcess::nullDevice());
  Program->setProcessChannelMode(QProcess::MergedChannels);
  Program->setStandardOutputFile(ProgramLog);
  Program->start(program, options.Arguments);
  if (!Program->waitForStarted(Milliseconds(Patience)))
    Fail("cannot start " + program + ": " + Program->errorString());
}

Session::~Session() {
  if (Program->state() != QProcess::NotRunning) {
    Program->kill();
    Program->waitForFinished(Milliseconds(EndTimeout));
  }
  // SIGTERM leaves the server 3 s to clean up before SIGKILL. If EndServer has already ended it,
  // the waits return false at once and the signals go nowhere.
  Server->terminate();
  if (!Server->waitForFinished(Milliseconds(EndTimeout))) {
    Server->kill();
    Server->waitForFinished(Milliseconds(EndTimeout));
  }
}

Session::ToolRun Session::Run(const QString& tool, const QStringList& arguments) const {
  QProcess process;
  DieWithParent(process);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", Display);
  process.setProcessEnvironment(environment);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(tool, arguments);
  const QString command = tool + " " + arguments.join(' ');
  // Also false when the tool could not be started, so that needs no check of its own. On a throw
  // the local QProcess kills a tool that still runs.
  if (!process.waitForFinished(Milliseconds(Patience)))
    Fail(command + " did not run to its end: " + process.errorString());
  if (process.exitStatus() != QProcess::NormalExit) Fail(command + " crashed");
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray Session::Tool(const QString& tool, const QStringList& arguments) const {
  const ToolRun run = Run(tool, arguments);
  if (run.ExitCode != 0)
    Fail(QStringLiteral("%1 %2 failed with code %3: %4")
             .arg(tool, arguments.join(' '))
             .arg(run.ExitCode)
             .arg(QString::fromLocal8Bit(run.Errors)));
  return run.Output;
}

void Session::FindWindow(std::chrono::milliseconds timeout) {
  QByteArrayList found;
  const bool one = WaitFor(
      [&] {
        // A wait of no time lets QProcess notice a program that has ended.
        if (Program->waitForFinished(0) || Program->state() == QProcess::NotRunning) return true;
        // Run, not Tool: a search without a match exits with a nonzero code, which is normal until
        // the window appears.
        found = Run("xdotool", {"search", "--onlyvisible", "--name", "^Zahlwerk$"})
                    .Output.trimmed()
                    .split('\n');
        // Splitting empty output yields one empty entry, which would otherwise count as the one
        // window.
        found.removeAll(QByteArray());
        return found.size() == 1;
      },
      timeout);
  // Tested before the count, because the wait also returns true for an ended program, and found
  // may then be empty.
  if (Program->state() == QProcess::NotRunning)
    Fail("the program ended before it showed its window:\n" + ProgramErrors());
  if (!one)
    Fail(QStringLiteral("after %1 ms, %2 visible windows are named \"Zahlwerk\", not one")
             .arg(timeout.count())
             .arg(found.size()));
  Window = QString::fromLatin1(found.front());
}

QRect Session::ClientArea() const {
  QRect area;
  for (const QByteArray& line :
       Tool("xdotool", {"getwindowgeometry", "--shell", Window}).split('\n')) {
    const QByteArrayList pair = line.split('=');
    if (pair.size() != 2) continue;
    const int value = pair[1].toInt();
    // Moving keeps the size and setting the size keeps the corner, so the lines may come in any
    // order.
    if (pair[0] == "X") area.moveLeft(value);
    if (pair[0] == "Y") area.moveTop(value);
    if (pair[0] == "WIDTH") area.setWidth(value);
    if (pair[0] == "HEIGHT") area.setHeight(value);
  }
  return area;
}

QImage Session::Screenshot() const {
  QImage screen;
  if (!screen.loadFromData(Tool("import", {"-window", "root", "png:-"}), "PNG"))
    Fail("import gave no readable PNG picture of the screen");
  return screen.convertToFormat(QImage::Format_RGB32);
}

std::vector<QRgb> Session::ScreenPixels(const std::vector<QPoint>& points) const {
  xcb_connection_t* connection = xcb_connect(Display.toLocal8Bit().constData(), nullptr);
  // xcb_connect returns an object even when it fails, and that too must be disconnected, so it is
  // owned before the error check.
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(connection,
                                                                           &xcb_disconnect);
  if (xcb_connection_has_error(connection)) Fail("cannot connect to the X server " + Display);
  std::vector<x11::Point> where;
  for (const QPoint& point : points) where.push_back({point.x(), point.y()});
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  std::vector<QRgb> pixels;
  // The opaque alpha makes these values comparable with pixels of Screenshot's RGB32 image.
  for (const std::uint32_t pixel : x11::ReadPixels(connection, root, where))
    pixels.push_back(0xFF000000u | pixel);
  return pixels;
}

void Session::Click(QPoint point) const {
  Tool("xdotool", {"mousemove", "--window", Window, QString::number(point.x()),
                   QString::number(point.y()), "click", "1"});
}

void Session::Resize(int width, int height) const {
  Tool("xdotool", {"windowsize", Window, QString::number(width), QString::number(height)});
}

void Session::Type(const QString& keys) const {
  // Keys sent without a window go to whichever has the focus, so the focus must have arrived
  // first; --sync waits for it.
  Tool("xdotool", {"windowfocus", "--sync", Window});
  Tool("xdotool", {"key", "--clearmodifiers", keys});
}

std::optional<QString> Session::ClipboardText() const {
  const ToolRun run = Run("xclip", {"-selection", "clipboard", "-out"});
  if (run.ExitCode != 0) return std::nullopt;
  return QString::fromUtf8(run.Output);
}

void Session::RequestClose() const {
  RequestClose(Window);
}

void Session::RequestClose(const QString& window) const {
  x11::RequestClose(Display.toStdString(), window.toUInt());
}

// xdotool matches names without regard to case, so each match is checked again.
QStringList Session::VisibleWindowsNamed(const QString& name) const {
  QStringList named;
  const ToolRun search = Run("xdotool", {"search", "--onlyvisible", "--name", "^" + name + "$"});
  for (const QByteArray& line : search.Output.trimmed().split('\n')) {
    if (line.isEmpty()) continue;
    const ToolRun title = Run("xdotool", {"getwindowname", QString::fromLatin1(line)});
    // A window can vanish between the search and this query; the exit code then drops it.
    if (title.ExitCode == 0 && QString::fromUtf8(title.Output.trimmed()) == name)
      named << QString::fromLatin1(line);
  }
  return named;
}

// Signals Xvfb by its own process id, since Server is the script around it, and then waits for
// that script. The :: is needed because the parameter hides the function.
void Session::EndServer(bool kill) {
  ::kill(ServerProcess, kill ? SIGKILL : SIGTERM);
  Server->waitForFinished(Milliseconds(EndTimeout));
}

void Session::KillWindow() const {
  Tool("xdotool", {"windowkill", Window});
}

long Session::ResidentKilobytes() const {
  QFile status(QStringLiteral("/proc/%1/status").arg(Program->processId()));
  if (!status.open(QIODevice::ReadOnly)) Fail("cannot read " + status.fileName());
  for (const QByteArray& line : status.readAll().split('\n')) {
    // A line "VmRSS:   51234 kB" gives 51234. An ended program has no such line or no status file,
    // and the call throws.
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
  }
  Fail("no VmRSS in " + status.fileName());
}

std::optional<int> Session::WaitForExit(std::chrono::milliseconds timeout) {
  // waitForFinished returns false for a program that has already ended, so without the state check
  // that would look like a timeout.
  if (Program->state() != QProcess::NotRunning && !Program->waitForFinished(Milliseconds(timeout)))
    return std::nullopt;
  if (Program->exitStatus() != QProcess::NormalExit)
    Fail("the program crashed; its output:\n" + ProgramErrors());
  return Program->exitCode();
}

QString Session::ProgramErrors() const {
  return ReadLog(ProgramLog);
}

}  // namespace zahlwerk::e2e
