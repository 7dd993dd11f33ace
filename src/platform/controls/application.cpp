#include "application.hpp"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "config.hpp"
#include "platform/translation/translation.hpp"

namespace zahlwerk {
namespace {

struct THeldMessage {
  QtMsgType Type;
  QByteArray Category;
  QString Text;
};
QList<THeldMessage> HeldMessages;
QtMessageHandler PreviousHandler = nullptr;

[[noreturn]] void Fail(const QString& reason) {
  std::fprintf(stderr, "zahlwerk: %s\n", reason.toLocal8Bit().constData());
  std::_Exit(EXIT_FAILURE);
}

QString Located(const char* variable) {
  const QString value = qEnvironmentVariable(variable);
  return value.isEmpty() ? Translate("TApplication", "%1 not set").arg(variable)
                         : QStringLiteral("%1=%2").arg(variable, value);
}

// Where the displays are said to be, what Qt's platform plugins (the qt.qpa categories) reported
// on the way, each on one line, and what to do.
QString DisplayFailure() {
  QStringList reasons;
  for (const THeldMessage& message : HeldMessages) {
    if (!message.Category.startsWith("qt.qpa.")) continue;
    QString line = message.Text.simplified();
    while (line.endsWith(QLatin1Char('.'))) line.chop(1);
    reasons << line;
  }
  return Translate("TApplication",
                   "cannot open a window (%1, %2; Qt reports: %3); start zahlwerk from a "
                   "desktop session, or set DISPLAY or WAYLAND_DISPLAY")
      .arg(Located("WAYLAND_DISPLAY"), Located("DISPLAY"), reasons.join(QStringLiteral("; ")));
}

// While Qt connects to the display its messages are held; if it gives up, which it does with a
// fatal message and an abort, the program says why in one line and ends with code 1 instead.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) Fail(DisplayFailure());
  HeldMessages.append({type, QByteArray(context.category), text});
}

// Called in the base's argument list, so that the holding starts before QApplication's
// constructor connects.
int& HoldingMessages(int& argc) {
  PreviousHandler = qInstallMessageHandler(HoldMessage);
  return argc;
}

// The window a receiver of events belongs to, or null.
QWidget* WindowOf(QObject* object) {
  while (object != nullptr && !object->isWidgetType()) object = object->parent();
  return object != nullptr ? static_cast<QWidget*>(object)->window() : nullptr;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(HoldingMessages(argc), argv) {
  qInstallMessageHandler(PreviousHandler);
  for (const THeldMessage& message : std::exchange(HeldMessages, {}))
    qt_message_output(message.Type,
                      QMessageLogContext(nullptr, 0, nullptr, message.Category.constData()),
                      message.Text);
  InstallTranslations();
  // Qt's raster painting has an image format for screens of 15 bits a pixel and more.
  constexpr int FewestBitsPerPixel = 15;
  if (const QScreen* screen = primaryScreen();
      screen != nullptr && screen->depth() < FewestBitsPerPixel)
    Fail(Translate("TApplication",
                   "cannot paint on this screen: its colour depth is %1 bits per pixel, and the "
                   "program needs at least %2")
             .arg(screen->depth())
             .arg(FewestBitsPerPixel));
  setApplicationDisplayName(QStringLiteral("Zahlwerk"));
  setDesktopFileName(QString::fromLatin1(AppId));
  setApplicationVersion(QString::fromLatin1(Version));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()), WindowOf(receiver));
  } catch (...) {
    ShowError(Translate("TApplication", "Unknown error"), WindowOf(receiver));
  }
  return false;
}

void TApplication::ShowError(const QString& message, QWidget* window) {
  if (OnError) return OnError(message);
  if (BoxOpen) {
    if (message != Shown) Waiting = message;
    return;
  }
  BoxOpen = true;
  const QPointer<QWidget> over(window);
  for (std::optional<QString> next = message; next; next = std::exchange(Waiting, std::nullopt)) {
    Shown = *next;
    // A window destroyed under its box takes the box along.
    const QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::Critical, applicationDisplayName(), Shown, QMessageBox::Ok, over);
    box->exec();
    delete box;
    if (window != nullptr && (over.isNull() || !over->isVisible())) break;
  }
  Waiting.reset();
  Shown.clear();
  BoxOpen = false;
}

}  // namespace zahlwerk
