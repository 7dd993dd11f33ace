#include "application.hpp"

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "display_failure_p.hpp"
#include "drawing/font.hpp"
#include "platform/translation/translation.hpp"

namespace zahlwerk {

namespace {

TApplication* CurrentApplication = nullptr;

}  // namespace

void TClipboard::SetAsText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

TApplication::TApplication() {
  if (CurrentApplication != nullptr) throw std::logic_error("a second application object");
  CurrentApplication = this;
}

TApplication::~TApplication() {
  Finalize();
  CurrentApplication = nullptr;
}

TApplication& Application() {
  if (CurrentApplication == nullptr) throw std::logic_error("no application object");
  return *CurrentApplication;
}

namespace {

// While Qt connects to the display its complaints are held back; if it cannot connect, one line
// says what was tried and why it failed, and the program ends with code 1 instead of aborting.
QtMessageHandler PreviousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>>* HeldMessages = nullptr;

void HoldMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::vector<std::string> messages;
    for (const auto& held : *HeldMessages) messages.push_back(held.second.toStdString());
    messages.push_back(message.toStdString());
    const std::string reason =
        DisplayFailure(messages, [](const char* name) { return std::getenv(name); });
    std::fprintf(stderr, "%s: %s\n",
                 qPrintable(QCoreApplication::applicationName().isEmpty()
                                ? QStringLiteral("zahlwerk")
                                : QCoreApplication::applicationName()),
                 reason.c_str());
    std::_Exit(EXIT_FAILURE);
  }
  HeldMessages->emplace_back(type, message);
}

}  // namespace

void TApplication::Initialize(int& argc, char** argv) {
  if (QCoreApplication::instance() == nullptr) {
    std::vector<std::pair<QtMsgType, QString>> held;
    HeldMessages = &held;
    PreviousHandler = qInstallMessageHandler(HoldMessages);
    OwnedApplication = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(PreviousHandler);
    HeldMessages = nullptr;
    for (const auto& [type, message] : held) qt_message_output(type, QMessageLogContext(), message);
  }
  InstallTranslations();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    SetScreenPixelsPerInch(static_cast<int>(std::lround(screen->logicalDotsPerInch())));
}

void TApplication::CreateForm(const std::function<std::unique_ptr<TForm>()>& make) {
  try {
    std::unique_ptr<TForm> form = make();
    if (form->OnCreate) form->OnCreate(form.get());
    if (Main == nullptr) Main = form.get();
    Forms.push_back(std::move(form));
  } catch (const std::exception& error) {
    std::fprintf(
        stderr, "%s: %s\n", Title().c_str(),
        FillIn(Translate("TApplication", "cannot create the main window: %1"), {error.what()})
            .c_str());
    std::_Exit(EXIT_FAILURE);
  }
}

void TApplication::Run() {
  if (Main == nullptr) return;
  Main->Show();
  QApplication::exec();
  Finalize();
}

std::string TApplication::Title() const {
  return QCoreApplication::applicationName().toStdString();
}

void TApplication::Dispatch(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  try {
    handler(sender);
  } catch (const std::exception& error) {
    HandleException(sender, error);
  } catch (...) {
    HandleException(sender, std::runtime_error(Translate("TApplication", "Unknown error")));
  }
}

void TApplication::HandleException(TObject* sender, const std::exception& error) {
  if (OnException) {
    OnException(sender, error);
    return;
  }
  Boxes.Show(Title(), error.what(), Main != nullptr ? Main->Widget() : nullptr);
}

void TApplication::AfterFirstPaint(QObject* context, std::function<void()> action) {
  const QWidget* window = Main != nullptr ? Main->Widget() : nullptr;
  const bool paintDue =
      window != nullptr && window->isVisible() && !window->isMinimized() && !Main->Painted();
  if (!paintDue) {
    action();
    return;
  }
  Waiting.emplace_back(context, std::move(action));
}

void TApplication::CancelWaiting(QObject* context) {
  std::erase_if(Waiting, [context](const auto& entry) { return entry.first == context; });
}

void TApplication::FirstPaintDone() {
  // The held ticks run from the message loop, after the paint has finished.
  for (auto& [context, action] : std::exchange(Waiting, {}))
    QTimer::singleShot(0, context, std::move(action));
}

void TApplication::DestroyForms() {
  Waiting.clear();
  Main = nullptr;
  Forms.clear();
}

void TApplication::Finalize() {
  DestroyForms();
  OwnedApplication.reset();
}

}  // namespace zahlwerk
