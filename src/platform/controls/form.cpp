/*
 * Builds a top-level Qt window from the form's properties and leads its events back to the form. A
 * resize realigns the children; a paint, of the window or reported through NoteFormPainted,
 * reaches NotePainted, which tells the application about the main form's first one.
 */
#include "form.hpp"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "application.hpp"
#include "form_p.hpp"
#include "program_identity.hpp"
#include "window_icon_p.hpp"

namespace zahlwerk {
namespace {

// The form's top-level window: aligns the form's children when its size changes.
class FormWindow final : public QWidget {
 public:
  explicit FormWindow(TForm& owner) : Owner(owner) {}

  void resizeEvent(QResizeEvent*) override { Owner.AlignControls(); }
  void paintEvent(QPaintEvent*) override { Owner.NotePainted(); }

  TForm& Owner;
};

}  // namespace

// Takes any widget inside a form and finds the form through its top-level window. In other
// windows, such as a message box, the cast gives null and nothing happens.
void NoteFormPainted(QWidget* widget) {
  if (auto* form = dynamic_cast<FormWindow*>(widget->window())) form->Owner.NotePainted();
}

// OnCreate is only stored here, not called.
TForm::TForm(const TFormProperties& properties)
    : OnCreate(properties.OnCreate), Window(std::make_unique<FormWindow>(*this)) {
  Window->setWindowTitle(QString::fromStdString(properties.Caption));
  Qt::WindowFlags flags =
      Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (properties.MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (properties.MaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  Window->setWindowFlags(flags);
  if (properties.Icon != nullptr) Window->setWindowIcon(WindowIcon(properties.Icon));
  // Left and Top place the window's frame; the size is the client area's.
  Window->move(properties.Left, properties.Top);
  Window->resize(properties.ClientWidth, properties.ClientHeight);
  // Fixing the size sets minimum and maximum alike, so the user cannot resize the window.
  if (!properties.Sizeable) Window->setFixedSize(properties.ClientWidth, properties.ClientHeight);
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
  // By now show() has created the native window.
  TagWithDesktopEntry(*Window);
}

void TForm::NotePainted() {
  if (HasPainted) return;
  // Set before the application is told, so a paint during that call returns at once. It is set for
  // every form, so one that becomes the main form after painting reports nothing.
  HasPainted = true;
  if (this == Application().MainForm()) Application().FirstPaintDone();
}

}  // namespace zahlwerk
