// The application object's error boxes, driven as a user would: each box is answered with its OK
// button as soon as it is up, and what came while the first was open is raised from there, as from
// a timer or a resize underneath it.
#include "platform/controls/application.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zahlwerk {
namespace {

TApplication& Application() {
  return *static_cast<TApplication*>(QCoreApplication::instance());
}

int OpenBoxes() {
  int count = 0;
  for (const QWidget* widget : QApplication::topLevelWidgets())
    count += qobject_cast<const QMessageBox*>(widget) != nullptr && widget->isVisible();
  return count;
}

struct TBoxes {
  std::vector<QString> Texts;
  std::vector<QString> Captions;
  std::vector<QWidget*> Parents;
  int MostOpen = 0;
};

// The boxes `first` opens over `window`, with `whileOpen` run once the first box is up.
TBoxes Boxes(const QString& first, QWidget* window, const std::function<void()>& whileOpen) {
  TBoxes boxes;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    boxes.MostOpen = std::max(boxes.MostOpen, OpenBoxes());
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    boxes.Texts.push_back(box->text());
    boxes.Captions.push_back(box->windowTitle());
    boxes.Parents.push_back(box->parentWidget());
    if (boxes.Texts.size() == 1) {
      const QPointer<QMessageBox> open = box;
      whileOpen();
      boxes.MostOpen = std::max(boxes.MostOpen, OpenBoxes());
      if (open.isNull()) return;
    }
    box->button(QMessageBox::Ok)->click();
  });
  user.start(10);
  Application().ShowError(first, window);
  return boxes;
}

struct TCase {
  const char* Situation;
  std::vector<QString> RaisedWhileOpen;
  std::vector<QString> Shown;
};

class ErrorBoxes : public testing::TestWithParam<TCase> {};

TEST_P(ErrorBoxes, OneAtATimeTheOpenOneNotRepeatedAndTheLatestOtherWaiting) {
  const TCase& c = GetParam();
  QWidget window;
  window.show();
  const TBoxes boxes = Boxes("A", &window, [&] {
    for (const QString& message : c.RaisedWhileOpen) Application().ShowError(message, &window);
  });
  EXPECT_EQ(boxes.Texts, c.Shown);
  EXPECT_EQ(boxes.MostOpen, 1);
  EXPECT_EQ(OpenBoxes(), 0);
  for (std::size_t index = 0; index < boxes.Texts.size(); ++index) {
    EXPECT_EQ(boxes.Captions[index], "Zahlwerk");
    EXPECT_EQ(boxes.Parents[index], &window) << "the box is over its window";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ErrorBoxes,
    testing::Values(TCase{"nothing more", {}, {"A"}}, TCase{"the open message again", {"A"}, {"A"}},
                    TCase{"the open message again after another", {"B", "A"}, {"A", "B"}},
                    TCase{"two others: the latest waits", {"B", "C"}, {"A", "C"}},
                    TCase{"another twice", {"B", "B"}, {"A", "B"}},
                    TCase{
                        "another, then the open one, then a third", {"B", "A", "C"}, {"A", "C"}}));

// Once the box is closed the message may come again.
TEST(ErrorBox, TheSameMessageIsShownAgainOnceItsBoxIsClosed) {
  EXPECT_EQ(Boxes("A", nullptr, [] {}).Texts, std::vector<QString>{"A"});
  EXPECT_EQ(Boxes("A", nullptr, [] {}).Texts, std::vector<QString>{"A"});
}

// A box waiting for a window that was hidden or destroyed under the open one does not come; one
// raised without a window does not depend on any.
TEST(ErrorBox, NoWaitingBoxForAWindowThatIsGone) {
  auto window = std::make_unique<QWidget>();
  window->show();
  EXPECT_EQ(Boxes("A", window.get(),
                  [&] {
                    Application().ShowError("B", window.get());
                    window->hide();
                  })
                .Texts,
            std::vector<QString>{"A"})
      << "hidden";

  window->show();
  EXPECT_EQ(Boxes("A", window.get(),
                  [&] {
                    Application().ShowError("B", window.get());
                    window.reset();
                  })
                .Texts,
            std::vector<QString>{"A"})
      << "destroyed";

  EXPECT_EQ(Boxes("C", nullptr, [] {}).Texts, std::vector<QString>{"C"})
      << "what waited for a window that went is not shown later";
  EXPECT_EQ(Boxes("A", nullptr, [] { Application().ShowError("B"); }).Texts,
            (std::vector<QString>{"A", "B"}))
      << "without a window";
}

// What escapes a handler becomes the box's text; what is no exception of the standard library
// says it is unknown.
TEST(ErrorBox, WhatEscapesAHandlerIsShown) {
  std::vector<QString> errors;
  Application().OnError = [&](const QString& message) { errors.push_back(message); };
  QObject receiver;
  QMetaObject::invokeMethod(
      &receiver, [] { throw std::runtime_error("no timer"); }, Qt::QueuedConnection);
  QMetaObject::invokeMethod(
      &receiver, [] { throw 1; }, Qt::QueuedConnection);
  QCoreApplication::processEvents();
  Application().OnError = nullptr;
  EXPECT_EQ(errors, (std::vector<QString>{"no timer", "Unknown error"}));
}

}  // namespace
}  // namespace zahlwerk
