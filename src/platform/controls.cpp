/*
 * Puts forms, panels, images, timers and the application object on top of Qt. Each form, panel and
 * image owns a widget that turns Qt's events into calls on its owner; resizes, keys, clicks and
 * timer ticks then reach their handlers through Application.Dispatch, which catches what they
 * throw. A resize runs down the tree through AlignControls, each aligned panel aligning its own
 * children in turn. Timer ticks and painting share one state: while the main form's first paint is
 * due, ticks wait in the application's list, and NotePainted releases them. Initialize comes
 * before any form is made, and Finalize destroys the forms before the QApplication.
 */
#include "controls.hpp"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "translation.hpp"

namespace zahlwerk {

TApplication Application;

namespace {

QRect ToQRect(TRect r) {
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}
// QRect's right() is its last column inside, while TRect's Right is one past it, so the width is
// added instead: left 10 and width 5 give right() 14 but Right 15.
TRect FromQRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QColor ToQColor(TColor color) {
  return QColor::fromRgb(ColorToRgb(color));
}

}  // namespace

// A panel smaller than its frame gives a negative area: with an inset of 2 and a width of 3 it
// runs from 2 to 1, and the child keeps its bounds until there is room again.
TRect ClientAlignedBounds(TRect area, TRect previous) {
  return area.Width() > 0 && area.Height() > 0 ? area : previous;
}

int TControl::Left() const {
  return Widget()->x();
}
int TControl::Top() const {
  return Widget()->y();
}
int TControl::Width() const {
  return Widget()->width();
}
int TControl::Height() const {
  return Widget()->height();
}
TRect TControl::BoundsRect() const {
  return FromQRect(Widget()->geometry());
}
void TControl::SetBounds(TRect bounds) {
  Widget()->setGeometry(ToQRect(bounds));
}

void TControl::SetAccessibleName(const std::string& name) {
  Widget()->setAccessibleName(QString::fromStdString(name));
}

void TControl::SetAccessibleDescription(const std::string& description) {
  Widget()->setAccessibleDescription(QString::fromStdString(description));
}

std::string TControl::AccessibleDescription() const {
  return Widget()->accessibleDescription().toStdString();
}

TRect TWinControl::ClientArea() const {
  return {0, 0, Width(), Height()};
}

// Children holds plain pointers that are not removed here, so a child must live for as long as its
// parent can still be resized. Each alClient child gets the whole client area, so two of them
// overlap; alNone children stay where they are.
void TWinControl::AlignControls() {
  for (TControl* child : Children) {
    if (child->Align == alClient)
      child->SetBounds(ClientAlignedBounds(ClientArea(), child->BoundsRect()));
  }
}

// The form's top-level window: aligns the form's children when its size changes.
class FormWindow final : public QWidget {
 public:
  explicit FormWindow(TForm& owner) : Owner(owner) {}

  void resizeEvent(QResizeEvent*) override { Owner.AlignControls(); }
  void paintEvent(QPaintEvent*) override { Owner.NotePainted(); }

  TForm& Owner;
};

TForm::TForm(const TFormProperties& properties)
    : OnCreate(properties.OnCreate), Window(std::make_unique<FormWindow>(*this)) {
  Window->setWindowTitle(QString::fromStdString(properties.Caption));
  // Once hints are given, Qt no longer adds its default title bar buttons, so each one wanted is
  // named.
  Qt::WindowFlags flags =
      Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (properties.MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (properties.MaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  Window->setWindowFlags(flags);
  if (properties.Icon != nullptr) Window->setWindowIcon(QIcon(QPixmap(properties.Icon)));
  // Left and Top place the window's frame; the size is the client area's.
  Window->move(properties.Left, properties.Top);
  Window->resize(properties.ClientWidth, properties.ClientHeight);
  if (!properties.Sizeable) Window->setFixedSize(properties.ClientWidth, properties.ClientHeight);
  // Set after the size, which stays the one the window returns to when it is restored.
  if (properties.WindowState == wsMinimized) Window->setWindowState(Qt::WindowMinimized);
  if (properties.WindowState == wsMaximized) Window->setWindowState(Qt::WindowMaximized);
}

TForm::~TForm() = default;

QWidget* TForm::Widget() const {
  return Window.get();
}
std::string TForm::Caption() const {
  return Window->windowTitle().toStdString();
}
void TForm::Show() {
  Window->show();
}

// Called for every paint of the form or its widgets, but only the first one counts, so a form
// reports its first paint once. Forms other than the main one just set their flag.
void TForm::NotePainted() {
  if (HasPainted) return;
  HasPainted = true;
  if (this == Application.MainForm()) Application.FirstPaintDone();
}

namespace {

// Opaque children that cover the whole form can leave it without a paint event of its own, so they
// report their paints too. The cast gives null when the top-level window is not a FormWindow.
void NoteFormPainted(QWidget* widget) {
  if (auto* form = dynamic_cast<FormWindow*>(widget->window())) form->Owner.NotePainted();
}

}  // namespace

// Paints the panel's face and its two bevel rings, and reports every change of size.
class PanelWidget final : public QWidget {
 public:
  PanelWidget(TPanel& owner, QWidget* parent) : QWidget(parent), Owner(owner) {
    // Promises Qt that paintEvent covers every pixel it is asked for, so Qt does not clear the
    // background first; the full fill in paintEvent must stay, or old pixels would show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Owner.Resized(); }

  // Space, Enter and the letters go to the panel's handler; other keys pass on to the window.
  void keyPressEvent(QKeyEvent* event) override {
    const int key = VirtualKey(event->key());
    if (key == 0) {
      QWidget::keyPressEvent(event);
      return;
    }
    // A repeat is dropped without being passed on, so the window does not see it either.
    if (event->isAutoRepeat()) return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    Owner.KeyPressed(key, {.Shift = modifiers.testFlag(Qt::ShiftModifier),
                           .Ctrl = modifiers.testFlag(Qt::ControlModifier),
                           .Alt = modifiers.testFlag(Qt::AltModifier)});
  }

  // Returns 0 for a key that is not the panel's. The main Enter key and the keypad's both become
  // VK_RETURN, and letters are counted from A: Key_C is two past Key_A and gives 'C'.
  static int VirtualKey(int qtKey) {
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return VK_RETURN;
    if (qtKey == Qt::Key_Space) return VK_SPACE;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    return 0;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBtnFace));
    QRect ring = rect();
    // Goes from the outside in, shrinking the ring by a pixel on each side per step: two bevels of
    // width 2 draw four rings. A bvNone cut takes no room, which ClientArea must match so that
    // children do not cover the frame.
    for (TBevelCut cut : {Owner.Outer, Owner.Inner}) {
      if (cut == bvNone) continue;
      for (int step = 0; step < Owner.BevelWidth; ++step) {
        const bool raised = cut == bvRaised;
        const QColor topLeft = ToQColor(raised ? clBtnHighlight : clBtnShadow);
        const QColor bottomRight = ToQColor(raised ? clBtnShadow : clBtnHighlight);
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), topLeft);
        painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), topLeft);
        // Drawn after the top and left lines, so the top-right and bottom-left corners take the
        // bottom-right colour.
        painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), bottomRight);
        painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), bottomRight);
        ring.adjust(1, 1, -1, -1);
      }
    }
    NoteFormPainted(this);
  }

 private:
  TPanel& Owner;
};

// The widget is owned by this panel and also by its Qt parent. The panel must therefore be
// destroyed before its parent's widget: that removes it from the parent's children, while the
// other order would delete it twice.
TPanel::TPanel(TWinControl& parent, const TPanelProperties& properties)
    : OnResize(properties.OnResize),
      Window(std::make_unique<PanelWidget>(*this, parent.Widget())),
      Inner(properties.BevelInner),
      Outer(properties.BevelOuter),
      BevelWidth(properties.BevelWidth),
      BorderWidth(properties.BorderWidth) {
  Align = properties.Align;
  OnKeyDown = properties.OnKeyDown;
  Window->setGeometry(properties.Left, properties.Top, properties.Width, properties.Height);
  // StrongFocus takes the focus from a click as well as from Tab; without it the widget keeps Qt's
  // default of no focus, and key presses do not come here.
  if (properties.TabStop) Window->setFocusPolicy(Qt::StrongFocus);
  parent.Adopt(*this);
}

TPanel::~TPanel() = default;

QWidget* TPanel::Widget() const {
  return Window.get();
}

// With a border of 2, a bevel width of 1 and only the outer bevel, the inset is 3, so a panel of
// 185 by 41 gives {3, 3, 182, 38}. The result can be empty or negative in a small panel;
// ClientAlignedBounds deals with that.
TRect TPanel::ClientArea() const {
  const int inset =
      BorderWidth + (Inner != bvNone ? BevelWidth : 0) + (Outer != bvNone ? BevelWidth : 0);
  return {inset, inset, Width() - inset, Height() - inset};
}

// A visible child gets its resize event while its bounds are being set, so the OnResize of a
// nested panel runs before this one's.
void TPanel::Resized() {
  AlignControls();
  Application.Dispatch(OnResize, this);
}

// Dispatch takes handlers with one argument, so the key and shift state travel in a lambda. The
// lambda is never empty, which is why an unset OnKeyDown has to be caught here. Capturing by
// reference works because Dispatch calls it before returning.
void TPanel::KeyPressed(int key, TShiftState shift) {
  if (!OnKeyDown) return;
  Application.Dispatch([&](TObject* sender) { OnKeyDown(sender, key, shift); }, this);
}

// OnChange is handed to the bitmap only when the bitmap is made, so it has to be set before the
// first call here, as TImage's constructor does.
TBitmap& TPicture::Bitmap() {
  if (!Graphic) {
    Graphic = std::make_unique<TBitmap>();
    Graphic->OnChange = OnChange;
  }
  return *Graphic;
}

// Shows the bitmap unscaled at the top-left corner; what it does not cover shows the panel's
// face. A click is a left press and release inside; a double click's second press is not one.
class ImageWidget final : public QWidget {
 public:
  ImageWidget(TImage& owner, QWidget* parent) : QWidget(parent), Owner(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // Asks for a paint of the parts of the bitmap that changed, once the running handler is done.
  void ShowChanges() {
    if (!Owner.Picture.HasGraphic()) return;
    const qreal ratio = devicePixelRatioF();
    QRegion region;
    for (const TRect& part : Owner.Picture.Bitmap().TakeChanges()) {
      // Rounds outwards so that no changed pixel is missed: at a ratio of 1.5, device columns 10
      // to 20 become 6.67 to 13.33 and then 6 to 14.
      const QPoint topLeft(static_cast<int>(std::floor(part.Left / ratio)),
                           static_cast<int>(std::floor(part.Top / ratio)));
      const QPoint bottomRight(static_cast<int>(std::ceil(part.Right / ratio)),
                               static_cast<int>(std::ceil(part.Bottom / ratio)));
      // A QRect made from two points includes the second one, so the exclusive corner moves back
      // by one.
      region += QRect(topLeft, bottomRight - QPoint(1, 1));
    }
    update(region);
  }

 protected:
  // Copies the bitmap's device pixels one to one into the parts that need painting.
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    QRect covered;
    if (Owner.Picture.HasGraphic()) {
      const QImage& image = Owner.Picture.Bitmap().Image();
      // Regions are in logical pixels and the image is in device pixels: at a ratio of 2, an image
      // 300 wide covers 150, and a part at x 5 with width 10 is read from x 10 with width 20.
      covered =
          QRect(0, 0, std::lround(image.width() / ratio), std::lround(image.height() / ratio));
      for (const QRect& part : event->region().intersected(covered)) {
        const QRect source(std::lround(part.x() * ratio), std::lround(part.y() * ratio),
                           std::lround(part.width() * ratio), std::lround(part.height() * ratio));
        // The direct copy declines before it writes anything, so the painter then draws the whole
        // part.
        if (!CopyToDevice(painter, image, source)) painter.drawImage(QRectF(part), image, source);
      }
    }
    // Without a bitmap, covered is a null rectangle, nothing is subtracted and the whole region
    // gets the face colour.
    for (const QRect& part : event->region().subtracted(covered))
      painter.fillRect(part, ToQColor(clBtnFace));
    NoteFormPainted(this);
  }

  // Copies the bitmap's `source` rows straight into the window's backing store when that is a
  // 32-bit image the bitmap maps onto one to one: Qt's own blit of a large image hands its rows to
  // a thread pool, whose hand-overs cost more than the copy. Whether it could.
  static bool CopyToDevice(QPainter& painter, const QImage& image, const QRect& source) {
    // The painter is opened on the widget, but its engine draws on the device behind it, whose
    // type decides whether the cast below is valid.
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    auto* target = static_cast<QImage*>(device);
    const QImage::Format format = target->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
      return false;
    // The bitmap's pixels are opaque, so they read the same in either format.
    const QTransform transform = painter.deviceTransform();
    // Rules out rotation, shearing and uneven scaling, under which rows of the bitmap would not
    // land as whole rows.
    if (transform.type() > QTransform::TxScale || transform.m11() != transform.m22()) return false;
    const QRect onDevice =
        QRect(transform.map(QPointF(source.topLeft() / transform.m11()).toPoint()), source.size());
    // The copy below writes raw memory without clipping, so the target rectangle has to lie wholly
    // inside the image.
    if (!target->rect().contains(onDevice)) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(source.width()) * sizeof(QRgb);
    // Goes row by row because each image has its own row length; a source 100 pixels wide copies
    // 400 bytes a row.
    for (int row = 0; row < source.height(); ++row) {
      std::memcpy(target->scanLine(onDevice.y() + row) + onDevice.x() * sizeof(QRgb),
                  image.constScanLine(source.y() + row) + source.x() * sizeof(QRgb), rowBytes);
    }
    return true;
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Pressed = true;
  }

  // A double click arrives as press, release, double click, release. Qt's default for the third
  // event is to call mousePressEvent, which would make the last release a second click.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Pressed = false;
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    // A left release clears Pressed wherever it happens, so letting go outside cancels the click;
    // releases of other buttons leave it alone.
    if (event->button() != Qt::LeftButton || !std::exchange(Pressed, false)) return;
    if (rect().contains(event->position().toPoint())) Owner.Clicked();
  }

 private:
  TImage& Owner;
  bool Pressed = false;
};

TImage::TImage(TWinControl& parent, const TImageProperties& properties)
    : OnClick(properties.OnClick), Window(std::make_unique<ImageWidget>(*this, parent.Widget())) {
  Align = properties.Align;
  Window->setGeometry(properties.Left, properties.Top, properties.Width, properties.Height);
  // The queued call runs from the message loop, after the handler that is drawing has returned,
  // and Qt drops it if the widget is destroyed first.
  Picture.OnChange = [widget = static_cast<ImageWidget*>(Window.get())] {
    QMetaObject::invokeMethod(
        widget, [widget] { widget->ShowChanges(); }, Qt::QueuedConnection);
  };
  parent.Adopt(*this);
}

TImage::~TImage() = default;

QWidget* TImage::Widget() const {
  return Window.get();
}

// Halves round away from zero: a width of 105 at a ratio of 1.5 is 157.5 and gives 158.
int TImage::DeviceWidth() const {
  return std::lround(Width() * Window->devicePixelRatioF());
}
int TImage::DeviceHeight() const {
  return std::lround(Height() * Window->devicePixelRatioF());
}

// The size is set just once, when the picture is still empty. A bitmap made earlier through
// Picture.Bitmap() keeps its own size, and resizing the image later does not change it.
TCanvas& TImage::Canvas() {
  if (!Picture.HasGraphic()) {
    TBitmap& bitmap = Picture.Bitmap();
    bitmap.SetWidth(DeviceWidth());
    bitmap.SetHeight(DeviceHeight());
  }
  return Picture.Bitmap().Canvas();
}

void TImage::Clicked() {
  Application.Dispatch(OnClick, this);
}

TTimer::TTimer(const TTimerProperties& properties) : SystemTimer(std::make_unique<QTimer>()) {
  SystemTimer->setTimerType(Qt::PreciseTimer);
  // The connection needs no context object, because it ends with SystemTimer, which this object
  // owns.
  QObject::connect(SystemTimer.get(), &QTimer::timeout, [this] { Tick(); });
  SetInterval(properties.Interval);
  SetEnabled(properties.Enabled);
  // Comes last: until a handler is present, the Rearm calls of the two setters above start
  // nothing.
  SetOnTimer(properties.OnTimer);
}

// A waiting action refers to this timer, so it is removed before the timer goes.
TTimer::~TTimer() {
  Application.CancelWaiting(SystemTimer.get());
}

void TTimer::SetEnabled(bool enabled) {
  IsEnabled = enabled;
  Rearm();
}

void TTimer::SetInterval(int interval) {
  Period = interval;
  Rearm();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  OnTimer = std::move(handler);
  Rearm();
}

int TTimer::RemainingTime() const {
  return SystemTimer->isActive() ? SystemTimer->remainingTime() : -1;
}

// Clearing TickHeld disarms a tick still waiting for the first paint, which then finds the flag
// false and does nothing. An interval of zero or less leaves the timer stopped.
void TTimer::Rearm() {
  SystemTimer->stop();
  TickHeld = false;
  if (IsEnabled && Period > 0 && OnTimer) SystemTimer->start(Period);
}

// At most one tick waits for the first paint: with an interval of 100 ms and a paint after 350 ms,
// the tick at 100 is held, those at 200 and 300 are dropped, and the handler runs once.
void TTimer::Tick() {
  if (TickHeld) return;
  TickHeld = true;
  Application.AfterFirstPaint(SystemTimer.get(), [this] {
    // The flag is cleared before the handler is called, so it spans the wait for the paint and not
    // the handler's own run.
    if (!std::exchange(TickHeld, false) || !IsEnabled) return;
    Application.Dispatch(OnTimer, this);
  });
}

void TClipboard::SetAsText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

TApplication::TApplication() = default;
TApplication::~TApplication() {
  Finalize();
}

namespace {

// While Qt connects to the display its complaints are held back; if it cannot connect, one line
// says why and the program ends with code 1 instead of aborting.
QtMessageHandler PreviousHandler = nullptr;
// Points to a local list in Initialize and is set only while the QApplication is being made, so
// HoldMessages must not be installed at any other time.
std::vector<std::pair<QtMsgType, QString>>* HeldMessages = nullptr;

void HoldMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s: %s\n",
                 qPrintable(QCoreApplication::applicationName().isEmpty()
                                ? QStringLiteral("zahlwerk")
                                : QCoreApplication::applicationName()),
                 Translate("TApplication",
                           "cannot open a window: no display could be reached (is DISPLAY or "
                           "WAYLAND_DISPLAY set?)")
                     .c_str());
    // Returning would let Qt abort after its fatal message, and a normal exit would run cleanup
    // with the QApplication half made.
    std::_Exit(EXIT_FAILURE);
  }
  HeldMessages->emplace_back(type, message);
}

}  // namespace

void TApplication::Initialize(int& argc, char** argv) {
  // A QApplication that already exists is used but not owned, so Finalize leaves it alone.
  if (QCoreApplication::instance() == nullptr) {
    std::vector<std::pair<QtMsgType, QString>> held;
    HeldMessages = &held;
    PreviousHandler = qInstallMessageHandler(HoldMessages);
    OwnedApplication = std::make_unique<QApplication>(argc, argv);
    // The earlier handler goes back before the replay; otherwise the replayed messages would come
    // to HoldMessages again, with no list to hold them.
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
    // Called directly and not through Dispatch, so an error here ends the program instead of
    // opening a box. While the first form's OnCreate runs, MainForm() is still null.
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

// Qt does not support exceptions passing through its event loop, so they have to stop here.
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
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()),
                  QString::fromUtf8(error.what()), QMessageBox::Ok,
                  Main != nullptr ? Main->Widget() : nullptr);
  // Runs a message loop of its own until the box is closed, so timers and paints go on meanwhile.
  box.exec();
}

// A hidden or minimized form may not paint for a long time, so waiting for it could hold an action
// back indefinitely. An entry keeps a plain pointer to its context, which must be taken out with
// CancelWaiting before it is destroyed.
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

// Once the list is emptied, CancelWaiting no longer finds these actions; passing the context to
// singleShot makes Qt drop them if it is destroyed first.
void TApplication::FirstPaintDone() {
  // The held ticks run from the message loop, after the paint has finished.
  for (auto& [context, action] : std::exchange(Waiting, {}))
    QTimer::singleShot(0, context, std::move(action));
}

// The waiting actions refer to timers that a form may own, so they go first. Main is cleared
// before the forms, so code run while they are destroyed finds no main form.
void TApplication::DestroyForms() {
  Waiting.clear();
  Main = nullptr;
  Forms.clear();
}

// Widgets must not outlive the QApplication, so the forms go first. A second call finds everything
// empty and does nothing.
void TApplication::Finalize() {
  DestroyForms();
  OwnedApplication.reset();
}

}  // namespace zahlwerk
