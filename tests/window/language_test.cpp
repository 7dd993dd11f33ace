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

#include "platform/controls/application.hpp"
#include "platform/graphics/bitmap.hpp"
#include "support/main_form.hpp"
#include "window/Tip649.hpp"

namespace zahlwerk {
namespace {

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

const TExpectedTexts& Expected() {
  static const TExpectedTexts german{
      "Tippschein",
      "Noch kein Tipp",
      "Ziehung läuft",
      "Tipp: ",
      "Anhalten",
      "Die Ziehung beim aktuellen Tipp anhalten",
      "Fortsetzen",
      "Die Ziehung fortsetzen",
      "Eine Bitmap von 600000000 x 1 Pixeln kann nicht angelegt werden: zu groß",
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
                                      "Cannot create a bitmap of 600000000 x 1 pixels: too large",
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
    Form().TmrTip.SetInterval(3'600'000);
    ASSERT_TRUE(Main.ShowAndWaitForPaint());
    QApplication::processEvents();
  }

  TFrmTip& Form() { return Main.Form(); }
  void Tick() {
    Form().TmrTip.Tick();
    QApplication::processEvents();
  }
  void Click() {
    QTest::mouseClick(Form().Widget()->windowHandle(), Qt::LeftButton, {},
                      QPoint(Form().ImgTip.Left() + 100, Form().ImgTip.Top() + 100));
  }

  MainForm Main;
};

TEST_F(Language, TheTicketIsReadOutInTheDesktopsLanguageWithTheNumbersAsDigits) {
  QAccessibleInterface* ticket = QAccessible::queryAccessibleInterface(Form().PnlTip.Widget());
  ASSERT_NE(ticket, nullptr);
  auto description = [&] { return ticket->text(QAccessible::Description).toStdString(); };
  EXPECT_EQ(ticket->text(QAccessible::Name).toStdString(), Expected().Name);
  EXPECT_EQ(description(), Expected().NoTip);

  Tick();
  EXPECT_EQ(description(), Expected().Drawing);
  Click();
  ASSERT_FALSE(Form().TmrTip.Enabled());
  EXPECT_EQ(description(), Expected().TipPrefix + TipText(Form().GetTip()));
  EXPECT_EQ(Form().Caption(), "Zahlwerk") << "the caption is a name, the same in every language";
  Click();
  EXPECT_EQ(description(), Expected().Drawing);
}

// The action keeps its name in every language; what a screen reader speaks is translated.
TEST_F(Language, TheTicketsActionIsSpokenInTheDesktopsLanguage) {
  QAccessibleInterface* ticket = QAccessible::queryAccessibleInterface(Form().PnlTip.Widget());
  ASSERT_NE(ticket, nullptr);
  QAccessibleActionInterface* actions = ticket->actionInterface();
  ASSERT_NE(actions, nullptr);
  for (const auto& [name, spoken, description] :
       {std::tuple{"freeze", Expected().Freeze, Expected().FreezeDescription},
        std::tuple{"resume", Expected().Resume, Expected().ResumeDescription}}) {
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().front(), name);
    EXPECT_EQ(actions->localizedActionName(name).toStdString(), spoken);
    EXPECT_EQ(actions->localizedActionDescription(name).toStdString(), description);
    actions->doAction(name);
  }
  EXPECT_TRUE(Form().TmrTip.Enabled()) << "frozen and resumed";
}

TEST_F(Language, TheProgramsOwnErrorsAreInTheDesktopsLanguage) {
  TBitmap bitmap;
  bitmap.SetHeight(1);
  try {
    bitmap.SetWidth(600'000'000);
    ADD_FAILURE() << "a bitmap too large to address was made";
  } catch (const EOutOfResources& error) {
    EXPECT_EQ(error.what(), Expected().BitmapTooLarge);
  }

  Form().TmrTip.SetOnTimer([](TObject*) { throw 1; });
  Tick();
  EXPECT_EQ(Main.Errors, std::vector<std::string>{Expected().UnknownError});
}

TEST_F(Language, TheErrorBoxAndItsButtonSpeakTheProgramsLanguage) {
  Application().OnException = nullptr;
  QString text;
  QString button;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    button = box->button(QMessageBox::Ok)->text();
    box->button(QMessageBox::Ok)->click();
  });
  Form().TmrTip.SetOnTimer([](TObject*) { throw 1; });
  Tick();
  EXPECT_EQ(text.toStdString(), Expected().UnknownError);
  EXPECT_EQ(button, QCoreApplication::translate("QPlatformTheme", "OK"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(),
            Expected().QtCancel)
      << "Qt's own texts are in the program's language, or English with it";
}

}  // namespace
}  // namespace zahlwerk
