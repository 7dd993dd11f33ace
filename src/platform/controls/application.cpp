#include "application.hpp"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "config.hpp"
#include "display_failure.hpp"
#include "platform/translation/translation.hpp"

namespace zahlwerk {
namespace {

QList<TPlatformMessage>* HeldMessages = nullptr;
QtMessageHandler PreviousHandler = nullptr;

[[noreturn]] void Fail(const QString& reason) {
  std::fprintf(stderr, "zahlwerk: %s\n", reason.toLocal8Bit().constData());
  std::_Exit(EXIT_FAILURE);
}

// While Qt connects to the display its messages are held; if it gives up, which it does with a
// fatal message and an abort, the program says why in one line and ends with code 1 instead.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg)
    Fail(DisplayFailure(*HeldMessages, qEnvironmentVariable("DISPLAY"),
                        qEnvironmentVariable("WAYLAND_DISPLAY")));
  HeldMessages->append({type, QString::fromLatin1(context.category), text});
}

int& HoldingMessages(int& argc) {
  HeldMessages = new QList<TPlatformMessage>;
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
  for (const TPlatformMessage& message : std::exchange(*HeldMessages, {})) {
    const QByteArray category = message.Category.toLatin1();
    qt_message_output(message.Type, QMessageLogContext(nullptr, 0, nullptr, category.constData()),
                      message.Text);
  }
  delete std::exchange(HeldMessages, nullptr);
  InstallTranslations();
  // Qt's raster painting has no image format for screens of fewer than 16 bits a pixel.
  if (const QScreen* screen = primaryScreen(); screen != nullptr && screen->depth() < 16)
    Fail(Translate("TApplication",
                   "cannot paint on this screen: its visual has %1 bits a pixel, and Qt paints "
                   "on 16 or more")
             .arg(screen->depth()));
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
    QMessageBox box(QMessageBox::Critical, applicationName(), Shown, QMessageBox::Ok, over);
    box.exec();
    if (window != nullptr && (over.isNull() || !over->isVisible())) break;
  }
  Waiting.reset();
  Shown.clear();
  BoxOpen = false;
}

}  // namespace zahlwerk
