#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/geometry.hpp"
#include "platform/controls/application.hpp"
#include "platform/graphics/palette.hpp"
#include "support/main_form.hpp"
#include "window/Tip649.hpp"

namespace zahlwerk {
namespace {

constexpr QRgb Blue = 0xFF0000FF;

bool IsBlue(QRgb pixel) {
  return (pixel & 0xFFFFFF) == 0x0000FF;
}

// The numbers whose boxes are crossed in `image`: blue where the two diagonals meet.
std::set<int> CrossedNumbers(const QImage& image) {
  const TCellMetrics metrics = CellMetrics(image.width(), image.height());
  std::set<int> crossed;
  for (int number = 1; number <= 49; ++number) {
    const TRect box = CellBox(metrics, RowOf(number), ColumnOf(number));
    if (IsBlue(image.pixel((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2)))
      crossed.insert(number);
  }
  return crossed;
}

std::set<int> TipNumbers(const TTip& tip) {
  return tip.IsEmpty() ? std::set<int>{} : std::set<int>(tip.Slots.begin(), tip.Slots.end());
}

// The main form as the program makes it; errors from handlers are recorded instead of shown. Its
// timer's period is an hour, so that only the ticks a test drives come, however slow the machine;
// a test that looks at a resumed period sets it back to the real one first.
class Window : public testing::Test, protected MainForm {
 protected:
  static constexpr int Hour = 3'600'000;
  static constexpr int Period = 80;

  void SetUp() override { Form().TmrTip.SetInterval(Hour); }

  void ShowAndPaint() {
    ASSERT_TRUE(ShowAndWaitForPaint());
    QApplication::processEvents();
  }

  QWindow* Handle() { return Form().Widget()->windowHandle(); }
  QImage Bitmap() { return Form().ImgTip.Picture.Bitmap().Image(); }
  // What the window shows on screen, the image's part of it.
  QImage Screen() { return GrabRgb32(Form().Widget()).copy(2, 2, 236, 236); }
  QPoint InImage(int x, int y) { return QPoint(Form().ImgTip.Left() + x, Form().ImgTip.Top() + y); }
  void Click(QPoint at) { QTest::mouseClick(Handle(), Qt::LeftButton, {}, at); }
  void Tick() {
    Form().TmrTip.Tick();
    QApplication::processEvents();
  }
  void ResizeClient(int width, int height) {
    Form().Widget()->resize(width, height);
    QApplication::processEvents();
  }
};

TEST(WindowLayout, IsAsLoaded) {
  Application().CreateForm(FrmTip);
  TFrmTip& form = *FrmTip;
  EXPECT_EQ(form.Caption(), "Zahlwerk");
  EXPECT_EQ(form.Widget()->pos(), QPoint(200, 108));
  EXPECT_EQ(form.Widget()->size(), QSize(240, 240));
  EXPECT_EQ(form.PnlTip.BoundsRect(), (TRect{0, 0, 240, 240}));
  EXPECT_EQ(form.ImgTip.BoundsRect(), (TRect{2, 2, 238, 238}));
  EXPECT_EQ(form.TmrTip.Interval(), 80);
  EXPECT_TRUE(form.TmrTip.Enabled());
  EXPECT_GE(form.TmrTip.RemainingTime(), 0) << "armed while the layout loads";
  EXPECT_TRUE(form.GetTip().IsEmpty());
  EXPECT_EQ(form.GetRowHeight(), 0.0);
  EXPECT_FALSE(form.ImgTip.Picture.HasGraphic()) << "no resize before the window is shown";
  EXPECT_FALSE(form.Widget()->windowIcon().isNull());
  Application().DestroyForms();
}

// The icon sizes are packed by the build and unpacked by the program: each must come out with the
// pixels of its file, and the 32 x 32 picture is the one compiled into the program.
TEST(WindowLayout, IconOffersEverySizeWithThePixelsOfItsFile) {
  Application().CreateForm(FrmTip);
  const QIcon icon = FrmTip->Widget()->windowIcon();
  std::vector<int> sides;
  for (const QSize size : icon.availableSizes()) sides.push_back(size.width());
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, (std::vector<int>{16, 22, 24, 32, 48, 64, 128, 256}));
  for (const int side : sides) {
    const QString file = QStringLiteral(ZAHLWERK_ICON_DIR "/%1x%1.png").arg(side);
    const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
    const QImage offered =
        icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull()) << file.toStdString();
    EXPECT_EQ(offered, expected) << side << " x " << side;
  }
  Application().DestroyForms();
}

TEST_F(Window, FirstPictureIsTheEmptyTicketAndTheFirstTickCrossesSixNumbers) {
  ShowAndPaint();
  EXPECT_EQ(Bitmap().size(), QSize(236, 236));
  EXPECT_EQ(Form().GetRowHeight(), 33.714285714285715);
  EXPECT_TRUE(CrossedNumbers(Screen()).empty());
  EXPECT_EQ(Screen().pixel(3, 3), 0xFFFF0000) << "box outline of 1";

  Tick();
  const std::set<int> tip = TipNumbers(Form().GetTip());
  ASSERT_EQ(tip.size(), 6u);
  EXPECT_EQ(CrossedNumbers(Bitmap()), tip);
  ASSERT_TRUE(QTest::qWaitFor([&] { return CrossedNumbers(Screen()) == tip; }));
}

TEST_F(Window, NoTickIsHandledBeforeTheFirstPaint) {
  Form().Show();
  Form().TmrTip.Tick();
  EXPECT_TRUE(Form().GetTip().IsEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Form().GetTip().IsEmpty(); }, 1000));
  EXPECT_TRUE(Form().Painted());
}

TEST_F(Window, AClickFreezesThePaintedTipAndTheNextResumesAfterAFullPeriod) {
  ShowAndPaint();
  Tick();
  const TTip frozen = Form().GetTip();
  Click(InImage(100, 100));
  EXPECT_FALSE(Form().TmrTip.Enabled());
  EXPECT_EQ(Form().TmrTip.RemainingTime(), -1);
  QTest::qWait(200);
  EXPECT_EQ(Form().GetTip(), frozen);
  EXPECT_EQ(CrossedNumbers(Screen()), TipNumbers(frozen));

  Form().TmrTip.SetInterval(Period);
  Click(InImage(100, 100));
  EXPECT_TRUE(Form().TmrTip.Enabled());
  EXPECT_EQ(Form().GetTip(), frozen) << "resuming draws nothing at once";
  EXPECT_GT(Form().TmrTip.RemainingTime(), Period / 4) << "a fresh period starts at the click";
  EXPECT_LE(Form().TmrTip.RemainingTime(), Period);
}

TEST_F(Window, ADoubleClickTogglesOnce) {
  ShowAndPaint();
  QTest::mouseDClick(Handle(), Qt::LeftButton, {}, InImage(50, 50));
  QApplication::processEvents();
  EXPECT_FALSE(Form().TmrTip.Enabled());
}

TEST_F(Window, PressesThatAreNoClickOnTheTicketDoNothing) {
  ShowAndPaint();
  QTest::mousePress(Handle(), Qt::LeftButton, {}, InImage(50, 50));
  QTest::mouseRelease(Handle(), Qt::LeftButton, {}, QPoint(1, 120));
  EXPECT_TRUE(Form().TmrTip.Enabled()) << "released outside the image";
  Click(QPoint(1, 1));
  Click(QPoint(239, 120));
  EXPECT_TRUE(Form().TmrTip.Enabled()) << "clicks on the frame";
  QTest::mouseClick(Handle(), Qt::RightButton, {}, InImage(50, 50));
  EXPECT_TRUE(Form().TmrTip.Enabled()) << "right button";
}

TEST_F(Window, AClickBeforeTheFirstTickFreezesTheEmptyTicket) {
  ShowAndPaint();
  Click(InImage(100, 100));
  QTest::qWait(200);
  EXPECT_TRUE(Form().GetTip().IsEmpty());
  EXPECT_TRUE(CrossedNumbers(Screen()).empty());
}

struct ResizeCase {
  int Width;
  int Height;
};

class FrozenResize : public Window, public testing::WithParamInterface<ResizeCase> {};

TEST_P(FrozenResize, RepaintsTheSameTipAtTheNewSize) {
  ShowAndPaint();
  Tick();
  Click(InImage(100, 100));
  const TTip frozen = Form().GetTip();

  const auto [width, height] = GetParam();
  ResizeClient(width, height);
  EXPECT_EQ(Form().ImgTip.BoundsRect(), (TRect{2, 2, width - 2, height - 2}));
  EXPECT_EQ(Bitmap().size(), QSize(width - 4, height - 4));
  EXPECT_EQ(Form().GetRowHeight(), CellMetrics(width - 4, height - 4).RowHeight);
  EXPECT_EQ(Form().GetColWidth(), CellMetrics(width - 4, height - 4).ColWidth);
  EXPECT_EQ(Form().GetTip(), frozen);
  EXPECT_EQ(CrossedNumbers(Bitmap()), TipNumbers(frozen));
  EXPECT_FALSE(Form().TmrTip.Enabled());
  // The outline of an uncrossed box follows the columns and the rows separately.
  int number = 49;
  while (TipNumbers(frozen).contains(number)) --number;
  const TRect box = CellBox(CellMetrics(width - 4, height - 4), RowOf(number), ColumnOf(number));
  EXPECT_EQ(Bitmap().pixel(box.Left, box.Top), 0xFFFF0000);
  EXPECT_EQ(Bitmap().pixel(box.Right - 1, box.Bottom - 1), 0xFFFF0000);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrozenResize,
                         testing::Values(ResizeCase{500, 400}, ResizeCase{120, 700},
                                         ResizeCase{900, 90}, ResizeCase{80, 300}));

TEST_F(Window, AnAreaTooSmallForTheImageKeepsItsSizeAndRepaintsIt) {
  ShowAndPaint();
  Tick();
  for (const auto& [width, height] : {std::pair{4, 100}, std::pair{100, 3}, std::pair{1, 1}}) {
    ResizeClient(width, height);
    EXPECT_EQ(Form().PnlTip.BoundsRect(), (TRect{0, 0, width, height}));
    EXPECT_EQ(Form().ImgTip.BoundsRect(), (TRect{2, 2, 238, 238})) << width << " x " << height;
    EXPECT_EQ(Bitmap().size(), QSize(236, 236));
  }
  EXPECT_EQ(CrossedNumbers(Bitmap()), TipNumbers(Form().GetTip()));
}

TEST(ClientAlignment, TakesTheWholeAreaOrKeepsTheOldBoundsWhenItIsEmpty) {
  const TRect previous{2, 2, 238, 238};
  const std::pair<TRect, TRect> cases[] = {
      {{2, 2, 398, 298}, {2, 2, 398, 298}},
      {{0, 0, 0, 240}, previous},
      {{0, 0, 240, 0}, previous},
      {{2, 2, 2, 10}, previous},
      {{2, 2, 1, 10}, previous},
      {{2, 2, 3, 3}, {2, 2, 3, 3}},
  };
  for (const auto& [area, expected] : cases)
    EXPECT_EQ(ClientAlignedBounds(area, previous), expected);
}

TEST_F(Window, MinimizedTheDrawGoesOnAndRestoringShowsTheLatestTip) {
  ShowAndPaint();
  Form().Widget()->showMinimized();
  QApplication::processEvents();
  Tick();
  Tick();
  const TTip latest = Form().GetTip();
  EXPECT_EQ(CrossedNumbers(Bitmap()), TipNumbers(latest));
  Form().Widget()->showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return CrossedNumbers(Screen()) == TipNumbers(latest); }));
  EXPECT_EQ(Bitmap().size(), QSize(236, 236));
}

TEST_F(Window, TicksBeforeTheWindowIsShownPaintIntoABitmapOfTheImagesSize) {
  Tick();
  ASSERT_FALSE(Form().GetTip().IsEmpty());
  EXPECT_EQ(Bitmap().size(), QSize(236, 236));
  EXPECT_EQ(Form().GetRowHeight(), 0.0);
  EXPECT_TRUE(Errors.empty());
  ShowAndPaint();
  EXPECT_EQ(CrossedNumbers(Screen()), TipNumbers(Form().GetTip()));
}

TEST_F(Window, TheFrameIsTwoBevelledRings) {
  ShowAndPaint();
  const QImage window = GrabRgb32(Form().Widget());
  const QRgb highlight = 0xFF000000 | ColorToRgb(clBtnHighlight);
  const QRgb shadow = 0xFF000000 | ColorToRgb(clBtnShadow);
  ASSERT_NE(highlight, shadow);
  const std::pair<QPoint, QRgb> rings[] = {
      {{0, 0}, highlight},  {{120, 0}, highlight},   {{0, 120}, highlight},   {{239, 120}, shadow},
      {{120, 239}, shadow}, {{239, 239}, shadow},    {{1, 1}, shadow},        {{120, 1}, shadow},
      {{1, 120}, shadow},   {{238, 120}, highlight}, {{120, 238}, highlight},
  };
  for (const auto& [at, color] : rings)
    EXPECT_EQ(window.pixel(at), color) << at.x() << ", " << at.y();
  EXPECT_EQ(window.pixel(2, 2), 0xFFFF0000) << "the ticket's own red frame";
}

TEST_F(Window, AnErrorInATickIsHandledAndTheTimerStaysArmed) {
  ShowAndPaint();
  Form().TmrTip.SetOnTimer([](TObject*) { throw std::runtime_error("tick failed"); });
  Form().TmrTip.Tick();
  ASSERT_EQ(Errors, std::vector<std::string>{"tick failed"});
  EXPECT_TRUE(Form().TmrTip.Enabled());
  EXPECT_GE(Form().TmrTip.RemainingTime(), 0);
}

// The window system cannot make a top-level window this large, so the panel is resized directly:
// its new width alone would fit in memory, the whole size does not. The ticket stays whole at its
// old size, ticks and all.
TEST_F(Window, ABitmapThatCannotBeMadeIsReportedAndTheProgramGoesOn) {
  ShowAndPaint();
  Tick();
  constexpr int Huge = 100'000;
  Form().PnlTip.SetBounds({0, 0, Huge + 4, Huge + 4});
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("100000 x 100000"), std::string::npos) << Errors[0];
  EXPECT_EQ(Bitmap().size(), QSize(236, 236)) << "the width fits, the whole size does not";
  EXPECT_EQ(Form().GetColWidth(), 236 / 7.0) << "the metrics stay with the bitmap";
  Tick();
  EXPECT_EQ(CrossedNumbers(Bitmap()), TipNumbers(Form().GetTip()));
  EXPECT_EQ(Bitmap().pixel(235, 100), 0xFFFF0000) << "the right edge of the frame";
  EXPECT_EQ(Bitmap().pixel(100, 235), 0xFFFF0000) << "the bottom edge of the frame";

  Form().PnlTip.SetBounds({0, 0, 240, 240});
  EXPECT_EQ(Bitmap().size(), QSize(236, 236));
  Tick();
  EXPECT_EQ(CrossedNumbers(Bitmap()), TipNumbers(Form().GetTip()));
  EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(Window, DefaultHandlingShowsTheErrorInABoxAndGoesOn) {
  ShowAndPaint();
  Application().OnException = nullptr;
  QString title;
  QString text;
  int buttons = 0;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->buttons().size();
    box->button(QMessageBox::Ok)->click();
  });
  Form().TmrTip.SetOnTimer([](TObject*) { throw std::runtime_error("Out of system resources"); });
  Form().TmrTip.Tick();
  EXPECT_EQ(title.toStdString(), Application().Title());
  EXPECT_EQ(text, "Out of system resources");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, 1);
  EXPECT_TRUE(Form().TmrTip.Enabled());
}

// Errors that come while a box is open, as from a timer or a resize underneath it: a repeat of the
// message on show is dropped, of two different ones the latest waits and opens once the box is
// closed, and there are never two boxes at once.
TEST_F(Window, DefaultHandlingShowsOneBoxAtATime) {
  ShowAndPaint();
  Application().OnException = nullptr;
  const auto raise = [](const char* text) {
    Application().HandleException(nullptr, std::runtime_error(text));
  };
  const auto openBoxes = [] {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
      count += qobject_cast<const QMessageBox*>(widget) != nullptr && widget->isVisible();
    return count;
  };
  std::vector<QString> shown;
  int mostOpen = 0;
  TTip tipUnderTheBox;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    mostOpen = std::max(mostOpen, openBoxes());
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown.push_back(box->text());
    if (shown.size() == 1) {
      raise("first");
      raise("second");
      raise("third");
      mostOpen = std::max(mostOpen, openBoxes());
      Tick();
      tipUnderTheBox = Form().GetTip();
    }
    box->button(QMessageBox::Ok)->click();
  });
  user.start(20);
  raise("first");
  user.stop();
  EXPECT_EQ(shown, (std::vector<QString>{"first", "third"}));
  EXPECT_EQ(mostOpen, 1);
  EXPECT_EQ(openBoxes(), 0);
  EXPECT_FALSE(tipUnderTheBox.IsEmpty()) << "the program goes on under the box";

  user.start(20);
  raise("first");
  user.stop();
  EXPECT_EQ(shown, (std::vector<QString>{"first", "third", "first"}))
      << "a message is shown again once its box has been closed";
}

// Keys go to the focused widget of the active window, as a user's do.
class Keyboard : public Window {
 protected:
  void ShowActive() {
    ShowAndPaint();
    Form().Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form().Widget()));
  }
  void Press(int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
  }
  std::string Description() { return Form().PnlTip.AccessibleDescription(); }
};

TEST_F(Keyboard, TheTicketHasTheFocusAndSpaceOrEnterToggleLikeAClick) {
  ShowActive();
  EXPECT_EQ(QApplication::focusWidget(), Form().PnlTip.Widget());
  for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    Press(key);
    EXPECT_FALSE(Form().TmrTip.Enabled()) << key;
    Form().TmrTip.SetInterval(Period);
    Press(key);
    EXPECT_TRUE(Form().TmrTip.Enabled()) << key;
    EXPECT_GT(Form().TmrTip.RemainingTime(), Period / 4) << "a fresh period, as after a click";
    EXPECT_LE(Form().TmrTip.RemainingTime(), Period);
    Form().TmrTip.SetInterval(Hour);
  }
}

TEST_F(Keyboard, AHeldKeysRepeatsAndOtherKeysDoNothing) {
  ShowActive();
  Tick();
  const TTip tip = Form().GetTip();
  QGuiApplication::clipboard()->setText("before");
  Press(Qt::Key_Space, {}, true);
  const std::pair<int, Qt::KeyboardModifiers> others[] = {
      {Qt::Key_Escape, {}},
      {Qt::Key_A, {}},
      {Qt::Key_C, {}},
      {Qt::Key_Left, {}},
      {Qt::Key_Space, Qt::ControlModifier},
      {Qt::Key_Return, Qt::AltModifier},
      {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier},
  };
  for (const auto& [key, modifiers] : others) Press(key, modifiers);
  EXPECT_TRUE(Form().TmrTip.Enabled());
  EXPECT_EQ(Form().GetTip(), tip);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(Keyboard, CtrlCCopiesTheTipInAscendingOrderButNeverTheEmptyTicket) {
  ShowActive();
  QGuiApplication::clipboard()->setText("before");
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

  Tick();
  Press(Qt::Key_C, Qt::ControlModifier);
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied, TipText(Form().GetTip()));
  EXPECT_EQ(std::count(copied.begin(), copied.end(), ' '), 5) << copied;
}

TEST_F(Keyboard, AssistiveTechnologyReadsTheTicketAsOneElementThatSaysWhatIsSeen) {
  int changes = 0;
  static int* counter = nullptr;
  counter = &changes;
  QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
    if (event->type() == QAccessible::DescriptionChanged) ++*counter;
  });
  ShowActive();
  QAccessibleInterface* ticket = QAccessible::queryAccessibleInterface(Form().PnlTip.Widget());
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(ticket->text(QAccessible::Name), "Ticket");
  EXPECT_EQ(Description(), "No tip yet");

  Tick();
  EXPECT_EQ(Description(), "Drawing");
  const int afterFirstDraw = changes;
  Tick();
  Tick();
  EXPECT_EQ(changes, afterFirstDraw) << "ticks after the first are not told";

  Click(InImage(100, 100));
  EXPECT_EQ(Description(), "Tip: " + TipText(Form().GetTip()));
  EXPECT_EQ(ticket->text(QAccessible::Description).toStdString(), Description());
  Press(Qt::Key_Space);
  EXPECT_EQ(Description(), "Drawing");
  QAccessible::installUpdateHandler(nullptr);

  int named = 0;
  std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
    named += node->text(QAccessible::Name) == "Ticket";
    for (int child = 0; child < node->childCount(); ++child) visit(node->child(child));
  };
  visit(QAccessible::queryAccessibleInterface(Form().Widget()));
  EXPECT_EQ(named, 1);
}

// Run with QT_SCALE_FACTOR=2: the ticket is laid out in device pixels.
TEST_F(Window, HighDensityTicketIsDrawnInDevicePixels) {
  ShowAndPaint();
  const qreal ratio = Form().ImgTip.Widget()->devicePixelRatioF();
  if (ratio == 1) GTEST_SKIP() << "needs a device pixel ratio above 1 (QT_SCALE_FACTOR=2)";
  ASSERT_EQ(ratio, 2);
  EXPECT_EQ(Form().ImgTip.Width(), 236);
  EXPECT_EQ(Bitmap().size(), QSize(472, 472));
  EXPECT_EQ(Form().GetRowHeight(), CellMetrics(472, 472).RowHeight);

  const QImage screen = GrabRgb32(Form().Widget()).copy(4, 4, 472, 472);
  ASSERT_EQ(screen.size(), QSize(472, 472));
  int crossed = 1;
  while (TipNumbers(Form().GetTip()).contains(crossed)) ++crossed;
  const TRect box = CellBox(CellMetrics(472, 472), RowOf(crossed), ColumnOf(crossed));
  const int middle = (box.Top + box.Bottom) / 2 + 2;
  for (const QImage& picture : {Bitmap(), screen}) {
    EXPECT_EQ(picture.pixel(0, 200), 0xFFFF0000) << "frame";
    EXPECT_EQ(picture.pixel(1, 200), 0xFFFFFFFF) << "one device pixel wide";
    EXPECT_EQ(picture.pixel(box.Left, middle), 0xFFFF0000) << "box outline";
    EXPECT_EQ(picture.pixel(box.Left + 1, middle), 0xFFFFFFFF) << "one device pixel wide";
    EXPECT_EQ(picture.pixel(box.Left - 1, middle), 0xFFFFFFFF);
  }
}

class FailingForm : public TForm {
 public:
  FailingForm() : TForm({}) { throw std::runtime_error("no timer to be had"); }
};

TEST(CreateForm, AnErrorWhileCreatingEndsTheProgramWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  FailingForm* form = nullptr;
  EXPECT_EXIT(Application().CreateForm(form), testing::ExitedWithCode(1),
              "cannot create the main window: no timer to be had");
}

}  // namespace
}  // namespace zahlwerk
