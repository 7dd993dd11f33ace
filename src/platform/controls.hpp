#pragma once
// The controls half of the platform layer: the application object with its default error
// handling, forms, panels, images and timers. Handlers are called one at a time on the GUI thread;
// an exception that escapes one goes to the application's default handling and the program goes
// on. This header is free of Qt.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "error_boxes.hpp"
#include "graphics.hpp"
#include "types.hpp"

class QObject;
class QTimer;
class QWidget;

namespace zahlwerk {

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Keys are named by their virtual key codes; letters by their capitals.
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SPACE = 0x20;

struct TShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Empty() const { return !Shift && !Ctrl && !Alt; }
};

using TKeyEvent = std::function<void(TObject* sender, int key, TShiftState shift)>;

enum TAlign { alNone, alClient };
enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// Where a client-aligned control goes inside `area`: all of it, or where it was when the area is
// empty.
TRect ClientAlignedBounds(TRect area, TRect previous);

class TWinControl;

// A visible component with bounds inside its parent.
class TControl : public TObject {
 public:
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  TRect BoundsRect() const;
  void SetBounds(TRect bounds);
  TAlign Align = alNone;

  // What assistive technology reads out for the control.
  void SetAccessibleName(const std::string& name);
  void SetAccessibleDescription(const std::string& description);
  std::string AccessibleDescription() const;

  virtual QWidget* Widget() const = 0;
};

// A control that can hold others and aligns them when its size changes.
class TWinControl : public TControl {
 public:
  // The area client-aligned children take.
  virtual TRect ClientArea() const;
  void AlignControls();
  // Registers a child for alignment; children register themselves when made.
  void Adopt(TControl& child) { Children.push_back(&child); }

 private:
  std::vector<TControl*> Children;
};

struct TFormProperties {
  int Left = 0;
  int Top = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::string Caption;
  bool Sizeable = true;
  bool MinimizeBox = true;
  bool MaximizeBox = true;
  TWindowState WindowState = wsNormal;
  // An XPM picture, or null for none.
  const char* const* Icon = nullptr;
  TNotifyEvent OnCreate;
};

class TForm : public TWinControl {
 public:
  explicit TForm(const TFormProperties& properties);
  ~TForm() override;

  TNotifyEvent OnCreate;

  QWidget* Widget() const override;
  std::string Caption() const;
  void Show();
  // Whether the form has been painted on screen since it was first shown; its widgets report
  // their paints.
  bool Painted() const { return HasPainted; }
  void NotePainted();

 private:
  std::unique_ptr<QWidget> Window;
  bool HasPainted = false;
};

struct TPanelProperties {
  int Left = 0;
  int Top = 0;
  int Width = 185;
  int Height = 41;
  TAlign Align = alNone;
  TBevelCut BevelInner = bvNone;
  TBevelCut BevelOuter = bvRaised;
  int BevelWidth = 1;
  int BorderWidth = 0;
  int TabOrder = 0;
  // A tab stop takes the keyboard focus; the first one in tab order has it when the window opens.
  bool TabStop = false;
  TNotifyEvent OnResize;
  // Runs for Space, Enter and the letter keys pressed while the panel has the focus; a held key's
  // repeats are not presses.
  TKeyEvent OnKeyDown;
};

// A panel with a bevelled frame. OnResize runs once the panel is shown and after every change of
// its size (maybe without one), after its children have been aligned.
class TPanel : public TWinControl {
 public:
  TPanel(TWinControl& parent, const TPanelProperties& properties);
  ~TPanel() override;

  TNotifyEvent OnResize;
  TKeyEvent OnKeyDown;

  QWidget* Widget() const override;
  TRect ClientArea() const override;

 private:
  friend class PanelWidget;
  std::unique_ptr<QWidget> Window;
  TBevelCut Inner;
  TBevelCut Outer;
  int BevelWidth;
  int BorderWidth;
  void Resized();
  void KeyPressed(int key, TShiftState shift);
};

class TPicture {
 public:
  // The picture's bitmap, an empty one made the first time.
  TBitmap& Bitmap();
  bool HasGraphic() const { return Graphic != nullptr; }

 private:
  friend class TImage;
  std::unique_ptr<TBitmap> Graphic;
  std::function<void()> OnChange;
};

struct TImageProperties {
  int Left = 0;
  int Top = 0;
  int Width = 105;
  int Height = 105;
  TAlign Align = alNone;
  TNotifyEvent OnClick;
};

// Shows its picture's bitmap at its top-left corner, unscaled and opaque, repainting after the
// running handler has returned. OnClick runs when the left button is pressed and released inside;
// the second press of a double click is not a click.
class TImage : public TControl {
 public:
  TImage(TWinControl& parent, const TImageProperties& properties);
  ~TImage() override;

  TNotifyEvent OnClick;
  TPicture Picture;

  // The image's size in device pixels: its size times the screen's device pixel ratio.
  int DeviceWidth() const;
  int DeviceHeight() const;
  // The bitmap's canvas; an empty picture gets a bitmap of the image's device size first. The
  // bitmap's device pixels map one to one onto the screen's.
  TCanvas& Canvas();
  QWidget* Widget() const override;

 private:
  friend class ImageWidget;
  std::unique_ptr<QWidget> Window;
  void Clicked();
};

struct TTimerProperties {
  int Interval = 1000;
  bool Enabled = true;
  TNotifyEvent OnTimer;
};

// A timer on the GUI thread. It runs only while it is enabled, has an interval and a handler, and
// starts a fresh period whenever one of those changes. Ticks that fall due while a handler runs
// are not made up, and none is handled before the main form's first paint.
class TTimer : public TObject {
 public:
  explicit TTimer(const TTimerProperties& properties);
  ~TTimer() override;

  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool enabled);
  int Interval() const { return Period; }
  void SetInterval(int interval);
  void SetOnTimer(TNotifyEvent handler);
  // Milliseconds until the next tick, or -1 while the timer does not run.
  int RemainingTime() const;
  // What the system timer calls on every period; tests call it to drive ticks.
  void Tick();

 private:
  std::unique_ptr<QTimer> SystemTimer;
  bool IsEnabled = true;
  int Period = 1000;
  bool TickHeld = false;
  TNotifyEvent OnTimer;
  void Rearm();
};

// The system clipboard.
class TClipboard {
 public:
  void SetAsText(const std::string& text);
};

TClipboard& Clipboard();

using TExceptionEvent = std::function<void(TObject* sender, const std::exception& error)>;

// The one application object. Main makes it and owns it, so it and everything it owns go before
// Qt's globals do; nothing global holds it, so a lost display, where Qt ends the program with
// exit(1) from inside the message loop, leaves it alone instead of tearing down the windows with
// the loop still on the stack.
class TApplication {
 public:
  TApplication();
  // Finalizes.
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Connects to the display; without one, says so on stderr and ends the program with code 1.
  void Initialize(int& argc, char** argv);

  // Creates a form and runs its OnCreate; the first form becomes the main form. An error on the
  // way ends the program with a message on stderr and code 1.
  template <class Form>
  void CreateForm(Form*& reference) {
    CreateForm([&reference]() -> std::unique_ptr<TForm> {
      auto form = std::make_unique<Form>();
      reference = form.get();
      return form;
    });
  }

  // Shows the main form and runs the message loop until it closes; then finalizes.
  void Run();
  // Destroys the forms, then the connection to the display; Run and the destructor do it.
  void Finalize();
  // Destroys every form; the next form created becomes the main form.
  void DestroyForms();

  // The title of error boxes: the program file's name.
  std::string Title() const;
  TForm* MainForm() const { return Main; }

  // Runs a handler; an exception that escapes it goes to HandleException.
  void Dispatch(const TNotifyEvent& handler, TObject* sender);
  // Calls OnException when set, or shows the error in a message box, one box at a time (see
  // ErrorBoxes).
  void HandleException(TObject* sender, const std::exception& error);
  TExceptionEvent OnException;

  // Runs `action` right after the main form's first paint, or now if that has happened or no
  // paint is due (the form hidden or minimized). Nothing runs once `context` is gone.
  void AfterFirstPaint(QObject* context, std::function<void()> action);
  void CancelWaiting(QObject* context);

 private:
  friend class TForm;
  void CreateForm(const std::function<std::unique_ptr<TForm>()>& make);
  void FirstPaintDone();
  std::unique_ptr<QObject> OwnedApplication;
  std::vector<std::unique_ptr<TForm>> Forms;
  TForm* Main = nullptr;
  std::vector<std::pair<QObject*, std::function<void()>>> Waiting;
  ErrorBoxes Boxes;
};

// The application object that exists now; there is one from its making in main to its end.
TApplication& Application();

}  // namespace zahlwerk
