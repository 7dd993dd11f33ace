/*
 * Turns the resize, key and paint events of a panel's widget into calls on the panel that owns it,
 * and paints the frame from the panel's own bevel settings. Handlers run through the application's
 * Dispatch. PaintFrame and ClientArea both derive the bevels' thickness from the same fields and
 * must agree, or aligned children would cover the frame or leave a gap beside it.
 */
#include "panel.hpp"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include "application.hpp"
#include "device_copy_p.hpp"
#include "form_p.hpp"
#include "qt_conversions_p.hpp"

namespace zahlwerk {

// Paints the panel's face and its two bevel rings, and reports every change of size.
class PanelWidget final : public QWidget {
 public:
  PanelWidget(TPanel& owner, QWidget* parent) : QWidget(parent), Owner(owner) {
    // Qt erases nothing before a paint of such a widget, so PaintFrame has to fill the whole
    // rectangle itself.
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
    // A repeat of a key the panel takes ends here as handled, so the parent does not get it
    // either.
    if (event->isAutoRepeat()) return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    Owner.KeyPressed(key, {.Shift = modifiers.testFlag(Qt::ShiftModifier),
                           .Ctrl = modifiers.testFlag(Qt::ControlModifier),
                           .Alt = modifiers.testFlag(Qt::AltModifier)});
  }

  // Letters map by their distance from Key_A, so Key_C gives 'A' + 2 = 'C'; 0 means that the panel
  // does not take the key.
  static int VirtualKey(int qtKey) {
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return VK_RETURN;
    if (qtKey == Qt::Key_Space) return VK_SPACE;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    return 0;
  }

  void paintEvent(QPaintEvent*) override {
    if (HasPaintEngine(*this)) PaintFrame();
    // Reported even where Qt cannot paint the widget and no frame was drawn.
    NoteFormPainted(this);
  }

  void PaintFrame() {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBtnFace));
    QRect ring = rect();
    // The ring shrinks by one pixel on each side per step: with both cuts set and a BevelWidth of
    // 2, the inner bevel starts 2 pixels in.
    for (TBevelCut cut : {Owner.Outer, Owner.Inner}) {
      if (cut == bvNone) continue;
      for (int step = 0; step < Owner.BevelWidth; ++step) {
        const bool raised = cut == bvRaised;
        const QColor topLeft = ToQColor(raised ? clBtnHighlight : clBtnShadow);
        const QColor bottomRight = ToQColor(raised ? clBtnShadow : clBtnHighlight);
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), topLeft);
        painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), topLeft);
        // Drawn after the top and left edges, so the bottom-left and top-right corner pixels take
        // this colour.
        painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), bottomRight);
        painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), bottomRight);
        ring.adjust(1, 1, -1, -1);
      }
    }
  }

 private:
  TPanel& Owner;
};

// The widget is made before the bevel fields are set, which works because its constructor does not
// read them.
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
  if (properties.TabStop) Window->setFocusPolicy(Qt::StrongFocus);
  parent.Adopt(*this);
}

TPanel::~TPanel() = default;

QWidget* TPanel::Widget() const {
  return Window.get();
}

TRect TPanel::ClientArea() const {
  // With the default properties only the outer bevel counts: the inset is 0 + 0 + 1 = 1, and a
  // panel of 185 x 41 gives {1, 1, 184, 40}.
  const int inset =
      BorderWidth + (Inner != bvNone ? BevelWidth : 0) + (Outer != bvNone ? BevelWidth : 0);
  return {inset, inset, Width() - inset, Height() - inset};
}

void TPanel::Resized() {
  AlignControls();
  Application().Dispatch(OnResize, this);
}

void TPanel::KeyPressed(int key, TShiftState shift) {
  if (!OnKeyDown) return;
  // The lambda adds the key and shift state to a call that passes only the sender; it captures
  // them by reference, so it must run before KeyPressed returns.
  Application().Dispatch([&](TObject* sender) { OnKeyDown(sender, key, shift); }, this);
}

}  // namespace zahlwerk
