#pragma once
// The application object: the connection to the display, the forms it owns, the dispatch of every
// handler with its default error handling, the gate that holds timer ticks until the main form's
// first paint, and the system clipboard. Handlers are called one at a time on the GUI thread; an
// exception that escapes one goes to the application's default handling and the program goes on.
// This header is free of Qt.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "error_boxes.hpp"
#include "form.hpp"

class QObject;

namespace zahlwerk {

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
