// The window and the program's own messages in the language of the environment the test runs
// in; each run names the language it expects in ZAHLWERK_EXPECTED_LANGUAGE (de, or en for any
// language the program has no translation for).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/graphics/bitmap.hpp"
#include "support/main_form.hpp"

namespace zahlwerk {
namespace {

// The lists in Expected() fill these fields by position, so a new field needs its text at the same
// place in both languages.
struct TExpectedTexts {
  std::string Name;
  std::string NoTip;
  std::string Drawing;
  std::string TipPrefix;
  std::string Freeze;
  std::string FreezeDescription;
  std::string Resume;
  std::string ResumeDescription;
  std::string BitmapTooLarge;
  std::string UnknownError;
  // A text of Qt's own, from the same catalogue as the message box's buttons.
  std::string QtCancel;
};

// Picks the texts by the environment variable. Any value but de and en, or none at all, fails the
// calling test yet returns the English texts, so the caller still gets a valid reference.
const TExpectedTexts& Expected() {
  static const TExpectedTexts german{
      "Tippschein",
      "Noch kein Tipp",
      "Tipps werden gezogen",
      "Tipp: ",
      "Anhalten",
      "Das Ziehen beim aktuellen Tipp anhalten",
      "Fortsetzen",
      "Das Ziehen fortsetzen",
      "Ein Bild mit 600000000 x 1 Pixeln kann nicht erstellt werden: zu groß",
      "Unbekannter Fehler",
      "Abbrechen"};
  static const TExpectedTexts english{"Ticket",
                                      "No tip yet",
                                      "Drawing",
                                      "Tip: ",
                                      "Freeze",
                                      "Freeze the draw on the current tip",
                                      "Resume",
                                      "Resume the draw",
                                      "Cannot create a picture of 600000000 x 1 pixels: too large",
                                      "Unknown error",
                                      "Cancel"};
  const QByteArray language = qgetenv("ZAHLWERK_EXPECTED_LANGUAGE");
  if (language == "de") return german;
  if (language != "en") ADD_FAILURE() << "ZAHLWERK_EXPECTED_LANGUAGE must be de or en";
  return english;
}

class Language : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Main.ShowAndWaitForPaint());
    // With a period of an hour the timer changes nothing on its own; ticks come from Tick and
    // FailNextTick.
    Form().TmrTip.setInterval(3'600'000);
    QApplication::processEvents();
  }

  TFrmTip& Form() { return Main.Form(); }
  void Tick() {
    Form().TmrTipTimer();
    QApplication::processEvents();
  }
  // The point has to lie on the ticket, where a click stops or restarts the draw.
  void Click() { QTest::mouseClick(Form().windowHandle(), Qt::LeftButton, {}, QPoint(102, 102)); }
  // Raises a non-standard error from the timer's next tick, which comes at once.
  void FailNextTick() {
    // The thrown int is no std::exception, so it carries no message to show. The connection ends
    // after one call, since a timer at interval 0 keeps firing. setInterval does not start a
    // stopped timer, so the draw must be running.
    QObject::connect(
        &Form().TmrTip, &QTimer::timeout, &Form(), [] { throw 1; }, Qt::SingleShotConnection);
    Form().TmrTip.setInterval(0);
  }

  MainForm Main;
};

TEST_F(Language, TheTicketIsReadOutInTheDesktopsLanguageWithTheNumbersAsDigits) {
  QAccessibleInterface* ticket = QAccessible::queryAccessibleInterface(&Form().PnlTip);
  ASSERT_NE(ticket, nullptr);
  auto description = [&] { return ticket->text(QAccessible::Description).toStdString(); };
  EXPECT_EQ(ticket->text(QAccessible::Name).toStdString(), Expected().Name);
  EXPECT_EQ(description(), Expected().NoTip);

  Tick();
  EXPECT_EQ(description(), Expected().Drawing);
  Click();
  // The numbers are expected only while the draw stands still, so a running timer would make the
  // next comparison meaningless.
  ASSERT_FALSE(Form().TmrTip.isActive());
  EXPECT_EQ(description(), Expected().TipPrefix + TipText(Form().GetTip()));
  EXPECT_EQ(Form().windowTitle(), "Zahlwerk")
      << "the caption is a name, the same in every language";
  Click();
  EXPECT_EQ(description(), Expected().Drawing);
}

// The action keeps its name in every language; what a screen reader speaks is translated.
TEST_F(Language, TheTicketsActionIsSpokenInTheDesktopsLanguage) {
  QAccessibleInterface* ticket = QAccessible::queryAccessibleInterface(&Form().PnlTip);
  ASSERT_NE(ticket, nullptr);
  QAccessibleActionInterface* actions = ticket->actionInterface();
  ASSERT_NE(actions, nullptr);
  // Each round leaves the form in the state the next one expects: doing "freeze" makes "resume"
  // the first action, and doing that restarts the timer.
  for (const auto& [name, spoken, description] :
       {std::tuple{"freeze", Expected().Freeze, Expected().FreezeDescription},
        std::tuple{"resume", Expected().Resume, Expected().ResumeDescription}}) {
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().front(), name);
    EXPECT_EQ(actions->localizedActionName(name).toStdString(), spoken);
    EXPECT_EQ(actions->localizedActionDescription(name).toStdString(), description);
    actions->doAction(name);
  }
  EXPECT_TRUE(Form().TmrTip.isActive()) << "frozen and resumed";
}

TEST_F(Language, TheProgramsOwnErrorsAreInTheDesktopsLanguage) {
  TBitmap bitmap;
  try {
    // At four bytes a pixel this single row takes 2,400,000,000 bytes, more than a signed 32-bit
    // int can hold (2,147,483,647). The size also stands in the expected texts, so both change
    // together.
    bitmap.SetSize(600'000'000, 1);
    ADD_FAILURE() << "a bitmap too large to address was made";
  } catch (const EOutOfResources& error) {
    EXPECT_EQ(error.what(), Expected().BitmapTooLarge);
  }

  FailNextTick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Main.Errors.empty(); }));
  EXPECT_EQ(Main.Errors.front(), Expected().UnknownError);
}

TEST_F(Language, TheErrorBoxAndItsButtonSpeakTheProgramsLanguage) {
  // Without a handler the error is shown in a message box.
  Application().OnError = nullptr;
  QString text;
  QString button;
  // The open box may hold up the code that raises it, so what reads and closes it is scheduled
  // before the error. A failed assertion leaves only this lambda; text then stays empty and the
  // wait below fails.
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    button = box->button(QMessageBox::Ok)->text();
    box->button(QMessageBox::Ok)->click();
  });
  FailNextTick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }));
  EXPECT_EQ(text.toStdString(), Expected().UnknownError);
  EXPECT_EQ(button, QCoreApplication::translate("QPlatformTheme", "OK"));
  // A missing catalogue would give the untranslated "OK" on both sides above and go unnoticed;
  // "Abbrechen" differs from "Cancel" and shows that Qt's German texts are loaded.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(),
            Expected().QtCancel)
      << "Qt's own texts are in the program's language, or English with it";
}

}  // namespace
}  // namespace zahlwerk
