#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "config.hpp"
#include "geometry/geometry.hpp"
#include "painting/painting.hpp"
#include "support/bevel.hpp"
#include "support/main_form.hpp"

namespace zahlwerk {
namespace {

// The mask drops the alpha byte, so 0xFF0000FF and 0x000000FF both count as blue.
bool IsBlue(QRgb pixel) {
  return (pixel & 0xFFFFFF) == 0x0000FF;
}

// The numbers whose boxes are crossed in `image`: blue where the two diagonals meet.
std::set<int> CrossedNumbers(const QImage& image) {
  // The grid is worked out from the image's own size, so the image must hold the ticket alone. A
  // grab of the whole 240 x 240 form, frame included, would be read on a slightly wrong grid.
  const TCellMetrics metrics = CellMetrics(image.width(), image.height());
  std::set<int> crossed;
  for (int number = 1; number <= 49; ++number) {
    const TRect box = CellBox(metrics, RowOf(number), ColumnOf(number));
    if (IsBlue(image.pixel((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2)))
      crossed.insert(number);
  }
  return crossed;
}

// An empty tip gives an empty set whatever its slots hold, so it compares equal to a ticket
// without crosses. The set also merges duplicates: a tip that held a number twice would come out
// with fewer than six members.
std::set<int> TipNumbers(const TTip& tip) {
  return tip.IsEmpty() ? std::set<int>{} : std::set<int>(tip.Slots.begin(), tip.Slots.end());
}

// The whole ticket painted afresh at `size` with `tip`, at `pixelsPerInch`.
QImage WholePaint(QSize size, const TTip& tip, int pixelsPerInch = 96) {
  TBitmap bitmap(pixelsPerInch);
  bitmap.SetSize(size.width(), size.height());
  PaintTicket(bitmap.Canvas(), TTicketLayout(size.width(), size.height()), tip);
  return bitmap.Image();
}

// The main form as the program makes it; errors from handlers are recorded instead of shown.
// Once shown, its timer's period is an hour, so that only the ticks a test drives through the
// tick handler come, however slow the machine; a test that looks at a resumed period sets it
// back to the real one first.
class Window : public testing::Test, protected MainForm {
 protected:
  static constexpr int Hour = 3'600'000;
  static constexpr int Period = TipPeriodMilliseconds;
  // Ten times and more what the window needs for anything a test waits for, so that the tests hold
  // on a busy machine; a wait that is met ends at once.
  static constexpr int Patience = 10'000;

  // Changing the interval of a running QTimer restarts it, so the period begun by the first paint
  // is replaced by the long one. A failed ASSERT_TRUE leaves only this helper, not the test that
  // called it.
  void ShowAndPaint() {
    ASSERT_TRUE(ShowAndWaitForPaint());
    Form().TmrTip.setInterval(Hour);
    QApplication::processEvents();
  }

  QWindow* Handle() { return Form().windowHandle(); }
  QImage Bitmap() { return Form().ImgTip.Bitmap().Image(); }
  // What the window shows on screen, the image's part of it.
  QImage Screen() { return GrabRgb32(&Form()).copy(2, 2, 236, 236); }
  QPoint InImage(int x, int y) { return QPoint(2 + x, 2 + y); }
  void Click(QPoint at) { QTest::mouseClick(Handle(), Qt::LeftButton, {}, at); }
  void Tick() {
    Form().TmrTipTimer();
    QApplication::processEvents();
  }
  void ResizeClient(int width, int height) {
    Form().resize(width, height);
    QApplication::processEvents();
  }
  bool Running() { return Form().TmrTip.isActive(); }
  // The milliseconds from the start of `act` until a new tip shows, or -1 when none comes.
  qint64 MillisecondsToTheNextTip(const std::function<void()>& act) {
    const TTip before = Form().GetTip();
    QElapsedTimer clock;
    clock.start();
    act();
    if (!QTest::qWaitFor([&] { return Form().GetTip() != before; }, Patience)) return -1;
    return clock.elapsed();
  }
};

// Each window seeds its draw from the clock as it is made: two made a few milliseconds apart draw
// different tips.
TEST(Seeding, TwoWindowsMadeAtDifferentMomentsDrawDifferentTips) {
  // Neither window is shown; one direct tick each is enough to get a tip from its seed.
  TFrmTip first;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  TFrmTip second;
  first.TmrTipTimer();
  second.TmrTipTimer();
  EXPECT_NE(first.GetTip(), second.GetTip());
}

// What the window system is given and the user first sees: a main window titled "Zahlwerk" with
// the buttons of one, placed at (200, 108) with a client area of 240 x 240, and in it the empty
// ticket inside the two-pixel frame.
TEST_F(Window, OpensAsAMainWindowOf240By240ShowingTheEmptyTicket) {
  ShowAndPaint();
  EXPECT_EQ(Handle()->title(), "Zahlwerk");
  EXPECT_EQ(Handle()->framePosition(), QPoint(200, 108));
  EXPECT_EQ(Handle()->size(), QSize(240, 240));
  for (const Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                    Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint})
    EXPECT_TRUE(Handle()->flags().testFlag(hint)) << hint;
  EXPECT_TRUE(Form().GetTip().IsEmpty());
  EXPECT_EQ(Screen(), WholePaint(QSize(236, 236), TTip{}).convertToFormat(QImage::Format_RGB32));
}

// Once the ticket is on screen the window offers its icon in every size, each with the pixels of
// its file.
TEST_F(Window, IconOffersEverySizeWithThePixelsOfItsFile) {
  EXPECT_TRUE(Form().windowIcon().isNull()) << "the icon waits for the first paint";
  ShowAndPaint();
  // The icon may arrive some time after the first paint, so the test waits for it instead of
  // looking once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Form().windowIcon().isNull(); }));
  const QIcon icon = Form().windowIcon();
  std::vector<int> sides;
  for (const QSize size : icon.availableSizes()) sides.push_back(size.width());
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, (std::vector<int>{16, 22, 24, 32, 48, 64, 128, 256}));
  for (const int side : sides) {
    const QString file = QStringLiteral(ZAHLWERK_ICON_DIR "/%1x%1.png").arg(side);
    const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
    // A pixel ratio of 1.0 asks for exactly side x side pixels even on a scaled screen. Both
    // images are brought to one format, so that the comparison is about pixels and not about how
    // they are stored.
    const QImage offered =
        icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull()) << file.toStdString();
    EXPECT_EQ(offered, expected) << side << " x " << side;
  }
}

TEST_F(Window, FirstPictureIsTheEmptyTicketAndTheFirstTickCrossesSixNumbers) {
  ShowAndPaint();
  EXPECT_EQ(Bitmap().size(), QSize(236, 236));
  // 236 / 7 as a double; the comparison is exact, so a height rounded to whole pixels would fail.
  EXPECT_EQ(Form().GetRowHeight(), 33.714285714285715);
  EXPECT_TRUE(CrossedNumbers(Screen()).empty());
  EXPECT_EQ(Screen().pixel(3, 3), 0xFFFF0000) << "box outline of 1";

  Tick();
  const std::set<int> tip = TipNumbers(Form().GetTip());
  ASSERT_EQ(tip.size(), 6u);
  EXPECT_EQ(CrossedNumbers(Bitmap()), tip);
  // The tick has already painted the bitmap, but the window system may show it later, so only the
  // screen is waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return CrossedNumbers(Screen()) == tip; }));
}

// The first tip comes a period after the first paint, from the real timer.
TEST_F(Window, TheDrawStartsWithTheFirstPaint) {
  EXPECT_GE(MillisecondsToTheNextTip([&] {
              Form().show();
              EXPECT_FALSE(Running());
            }),
            Period);
}

// The draw's pace against a timer of the period in the same event loop, which a busy machine
// holds back as much: a tip for each of its ticks, give or take the two timers' phases.
TEST_F(Window, DrawsATipEveryPeriod) {
  ASSERT_TRUE(ShowAndWaitForPaint());
  int tips = 0;
  QObject::connect(&Form().TmrTip, &QTimer::timeout, [&] { ++tips; });
  int ticks = 0;
  QTimer reference;
  reference.setTimerType(Qt::PreciseTimer);
  QObject::connect(&reference, &QTimer::timeout, [&] { ++ticks; });
  reference.start(Period);
  constexpr int Ticks = 20;
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= Ticks; }, Ticks * Period * 10 + Patience));
  reference.stop();
  EXPECT_GE(tips, ticks - 2);
  EXPECT_LE(tips, ticks + 2);
}

// A window with no room for the image still has its first paint: the draw starts from it, and
// the tip is there for Ctrl+C and the screen reader, and on the ticket once the window grows.
class TinyWindow : public Window, public testing::WithParamInterface<int> {};

TEST_P(TinyWindow, DrawsFromItsFirstPaint) {
  const int side = GetParam();
  Form().resize(side, side);
  EXPECT_GE(MillisecondsToTheNextTip([&] { Form().show(); }), Period);
  EXPECT_EQ(Form().PnlTip.accessibleDescription(), "Drawing");
  Form().TmrTip.setInterval(Hour);
  ResizeClient(240, 240);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return CrossedNumbers(Screen()) == TipNumbers(Form().GetTip()); }, Patience));
}

INSTANTIATE_TEST_SUITE_P(Sides, TinyWindow, testing::Values(1, 2, 3, 4, 5));

// Each paint of the window, as a window manager's expose gives one, leaves the draw's pace alone:
// the timer starts once.
TEST_F(Window, RepaintsDoNotHoldTheDrawBack) {
  ShowAndPaint();
  Form().TmrTip.setInterval(Period);
  Form().TmrTip.start();
  const TTip before = Form().GetTip();
  QElapsedTimer clock;
  clock.start();
  while (Form().GetTip() == before && clock.elapsed() < Patience) {
    Form().repaint();
    QTest::qWait(Period / 8);
  }
  EXPECT_NE(Form().GetTip(), before) << "no tip in " << clock.elapsed() << " ms of repaints";
}

TEST_F(Window, AWindowThatOpensMinimizedDrawsBeforeItIsEverPainted) {
  Form().showMinimized();
  EXPECT_TRUE(Running());
  EXPECT_FALSE(Form().windowIcon().isNull()) << "the task bar shows the icon";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Form().GetTip().IsEmpty(); }, Patience));
}

TEST_F(Window, AClickFreezesThePaintedTipAndTheNextResumesAfterAFullPeriod) {
  ShowAndPaint();
  Tick();
  const TTip frozen = Form().GetTip();
  Click(InImage(100, 100));
  EXPECT_FALSE(Running());
  QTest::qWait(200);
  EXPECT_EQ(Form().GetTip(), frozen);
  EXPECT_EQ(CrossedNumbers(Screen()), TipNumbers(frozen));

  Form().TmrTip.setInterval(Period);
  QTest::qWait(30);
  EXPECT_GE(MillisecondsToTheNextTip([&] { Click(InImage(100, 100)); }), Period)
      << "a fresh period starts at the click";
}

TEST_F(Window, AClickBeforeTheFirstPaintKeepsTheDrawFrozenThrough) {
  // The handler is called directly because there is no native window to click yet. The first paint
  // must then respect the frozen state instead of starting the timer.
  Form().ImgTipClick();
  Form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  // Two periods, 160 ms, are long enough for a timer wrongly started by the paint to have drawn a
  // tip.
  QTest::qWait(2 * Period);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Form().GetTip().IsEmpty());
  Form().ImgTipClick();
  EXPECT_TRUE(Running());
}

TEST_F(Window, ADoubleClickTogglesOnce) {
  ShowAndPaint();
  // A double click brings two presses and two releases. One toggle leaves the draw frozen, while
  // two would leave it running again, so the check below tells them apart.
  QTest::mouseDClick(Handle(), Qt::LeftButton, {}, InImage(50, 50));
  QApplication::processEvents();
  EXPECT_FALSE(Running());
}

TEST_F(Window, PressesThatAreNoClickOnTheTicketDoNothing) {
  ShowAndPaint();
  QTest::mousePress(Handle(), Qt::LeftButton, {}, InImage(50, 50));
  // The release at (1, 120) falls on the frame, so the press inside the image must not count as a
  // click.
  QTest::mouseRelease(Handle(), Qt::LeftButton, {}, QPoint(1, 120));
  EXPECT_TRUE(Running()) << "released outside the image";
  // The points cover both rings of the frame: (0, 120) and (239, 120) lie on the outer one, (1, 1)
  // and (120, 238) on the inner one.
  for (const QPoint frame : {QPoint(1, 1), QPoint(0, 120), QPoint(239, 120), QPoint(120, 238)}) {
    Click(frame);
    EXPECT_TRUE(Running()) << "a click on the frame at " << frame.x() << ", " << frame.y();
  }
  QTest::mouseClick(Handle(), Qt::RightButton, {}, InImage(50, 50));
  EXPECT_TRUE(Running()) << "right button";
}

TEST_F(Window, AClickBeforeTheFirstTickFreezesTheEmptyTicket) {
  ShowAndPaint();
  Click(InImage(100, 100));
  QTest::qWait(200);
  EXPECT_TRUE(Form().GetTip().IsEmpty());
  EXPECT_TRUE(CrossedNumbers(Screen()).empty());
}

// Sizes of the form's client area; the ticket is four pixels smaller each way, so 500 x 400 gives
// a ticket of 496 x 396.
struct ResizeCase {
  int Width;
  int Height;
};

class FrozenResize : public Window, public testing::WithParamInterface<ResizeCase> {};

TEST_P(FrozenResize, RepaintsTheSameTipAtTheNewSize) {
  ShowAndPaint();
  Tick();
  // Frozen first, so that a tick cannot change the tip between the resize and the comparison.
  Click(InImage(100, 100));
  const TTip frozen = Form().GetTip();

  const auto [width, height] = GetParam();
  ResizeClient(width, height);
  EXPECT_EQ(Form().ImgTip.geometry(), QRect(2, 2, width - 4, height - 4));
  const QSize ticket(width - 4, height - 4);
  EXPECT_EQ(Form().GetRowHeight(), CellMetrics(ticket.width(), ticket.height()).RowHeight);
  EXPECT_EQ(Form().GetColWidth(), CellMetrics(ticket.width(), ticket.height()).ColWidth);
  EXPECT_EQ(Form().GetTip(), frozen);
  EXPECT_FALSE(Running());
  // Comparing all pixels also catches remains of the old size and labels left in their old places.
  EXPECT_EQ(Bitmap(), WholePaint(ticket, frozen));
}

// The sides are far apart in both directions, for example a ticket of 896 x 86 and one of 116 x
// 696, so that mixing up width and height would show.
INSTANTIATE_TEST_SUITE_P(Sizes, FrozenResize,
                         testing::Values(ResizeCase{500, 400}, ResizeCase{120, 700},
                                         ResizeCase{900, 90}, ResizeCase{80, 300}));

TEST_F(Window, AnAreaTooSmallForTheImageKeepsItsSizeAndRepaintsIt) {
  ShowAndPaint();
  Tick();
  // Less the four pixels of frame these would leave images of 0 x 96, 96 x -1 and -3 x -3. Since
  // none has an area, the image keeps the last size that had one.
  for (const auto& [width, height] : {std::pair{4, 100}, std::pair{100, 3}, std::pair{1, 1}}) {
    ResizeClient(width, height);
    EXPECT_EQ(Form().PnlTip.geometry(), QRect(0, 0, width, height));
    EXPECT_EQ(Form().ImgTip.geometry(), QRect(2, 2, 236, 236)) << width << " x " << height;
  }
  EXPECT_EQ(Bitmap(), WholePaint(QSize(236, 236), Form().GetTip()));
}

TEST_F(Window, MinimizedTheDrawGoesOnAndRestoringShowsTheLatestTip) {
  ShowAndPaint();
  Form().showMinimized();
  QApplication::processEvents();
  Tick();
  Tick();
  const TTip latest = Form().GetTip();
  // Nothing is visible now, but the ticks must still reach the bitmap, because restoring the
  // window shows what it holds.
  EXPECT_EQ(CrossedNumbers(Bitmap()), TipNumbers(latest));
  Form().showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return CrossedNumbers(Screen()) == TipNumbers(latest); }));
  EXPECT_EQ(Bitmap().size(), QSize(236, 236));
}

TEST_F(Window, TicksBeforeTheWindowIsShownPaintIntoABitmapOfTheImagesSize) {
  Tick();
  ASSERT_FALSE(Form().GetTip().IsEmpty());
  EXPECT_EQ(Bitmap().size(), QSize(236, 236));
  // The bitmap already has its size, yet the reported row height is still 0 until the first paint.
  // A tick must cope with that state and raise no error.
  EXPECT_EQ(Form().GetRowHeight(), 0.0);
  EXPECT_TRUE(Errors.empty());
  ShowAndPaint();
  EXPECT_EQ(CrossedNumbers(Screen()), TipNumbers(Form().GetTip()));
}

// What Qt keeps of the window and hands the screen: after every paint in a run of ticks, with a
// resize and a freeze among them, the image's part of the window's backing store holds the bitmap,
// which is a whole paint of the tip. Also run on X11 and on Wayland (window_backing_store_*).
TEST_F(Window, AfterEveryPaintTheBackingStoreHoldsTheBitmap) {
  ShowAndPaint();
  int paints = 0;
  std::string failure;
  const auto check = [&] {
    ++paints;
    const auto* store = dynamic_cast<const QImage*>(Form().backingStore()->paintDevice());
    const QImage& bitmap = Form().ImgTip.Bitmap().Image();
    if (store == nullptr || !failure.empty()) return;
    const QRect image(Form().ImgTip.mapTo(&Form(), QPoint(0, 0)), bitmap.size());
    if (store->copy(image).convertToFormat(QImage::Format_RGB32) != bitmap)
      failure = "paint " + std::to_string(paints) + " of the tip " + TipText(Form().GetTip());
  };
  QObject::connect(&Form().ImgTip, &TImage::Painted, check);
  for (int tick = 0; tick < 120; ++tick) {
    if (tick == 40) ResizeClient(400, 300);
    if (tick == 80) Form().ImgTipClick();
    Tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints > tick; })) << "tick " << tick;
  }
  EXPECT_EQ(failure, "");
}

// Each tick repaints only what changed: the bitmap is then what a whole paint of the new tip
// gives, the part of the image Qt is asked to update holds every device pixel that changed, and
// the image then shows the bitmap, one bitmap pixel on one device pixel. Run at device pixel
// ratios of 1, 2 and 1.5 (QT_SCALE_FACTOR), where a part in device pixels becomes a part in the
// image's pixels and back; at the opening size, where each stroke of a cross is one part, and at
// 1000 x 1000, where a stroke is cut into several.
TEST_F(Window, ATickRepaintsWhatChangedAndAsksForAPaintOfAllOfIt) {
  ShowAndPaint();
  const qreal ratio = Form().ImgTip.devicePixelRatioF();
  QRegion painted;
  struct PaintWatch : QObject {
    QRegion* Region;
    explicit PaintWatch(QRegion* region) : Region(region) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) *Region += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
  } watch(&painted);
  Form().ImgTip.installEventFilter(&watch);
  for (int tick = 0; tick < 40; ++tick) {
    if (tick == 20) ResizeClient(1004, 1004);
    const QSize device = Bitmap().size();
    const QImage before = Bitmap().copy();
    painted = {};
    Tick();
    const QImage after = Bitmap();
    ASSERT_EQ(after, WholePaint(device, Form().GetTip())) << "tick " << tick;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.isEmpty(); }, Patience));
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        if (before.pixel(x, y) == after.pixel(x, y)) continue;
        const QPoint in(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
        ASSERT_TRUE(painted.contains(in))
            << "device pixel " << x << ", " << y << " at tick " << tick << ", ratio " << ratio;
      }
    }
    EXPECT_LT(painted.boundingRect().width() * painted.boundingRect().height(),
              Form().ImgTip.width() * Form().ImgTip.height())
        << "a tick asks for less than the whole ticket";
    ASSERT_EQ(GrabRgb32(&Form().ImgTip), after.convertToFormat(QImage::Format_RGB32))
        << "tick " << tick << ", ratio " << ratio;
  }
}

// Every pixel of the frame at sizes down to 1 x 1, where the image, which keeps its place while
// the panel leaves it no room, may cover part of the rings.
class Bevel : public Window, public testing::WithParamInterface<QSize> {};

TEST_P(Bevel, BothRingsAtEveryPixel) {
  ShowAndPaint();
  const QSize size = GetParam();
  ResizeClient(size.width(), size.height());
  const QImage window = GrabRgb32(&Form());
  ASSERT_EQ(window.size(), size);
  const QRgb light = Form().palette().color(QPalette::Light).rgb();
  const QRgb dark = Form().palette().color(QPalette::Dark).rgb();
  ASSERT_NE(light, dark);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const std::optional<QRgb> ring = RingColour({x, y}, size, light, dark);
      if (ring && !Form().ImgTip.geometry().contains(x, y)) {
        EXPECT_EQ(window.pixel(x, y), *ring) << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Bevel,
                         testing::Values(QSize(1, 1), QSize(2, 2), QSize(3, 3), QSize(4, 4),
                                         QSize(5, 5), QSize(2, 5), QSize(5, 2), QSize(1, 4),
                                         QSize(3, 6), QSize(240, 240), QSize(120, 90)));

// Where the bitmap is smaller than the image, as after a size it could not have, the image shows
// the panel's face beside it.
TEST_F(Window, TheImageBeyondItsBitmapShowsThePanelsFace) {
  ShowAndPaint();
  // The image is resized directly, past the form's layout, so its bitmap stays 236 x 236. Of the
  // points below, (250, 100) lies right of the bitmap, (100, 250) beneath it and (100, 100)
  // inside.
  Form().ImgTip.resize(300, 260);
  const QImage image = GrabRgb32(&Form().ImgTip);
  const QRgb face = Form().palette().color(QPalette::Button).rgb();
  EXPECT_EQ(image.pixel(250, 100), face);
  EXPECT_EQ(image.pixel(100, 250), face);
  EXPECT_EQ(image.pixel(100, 100), Bitmap().pixel(100, 100));
}

TEST_F(Window, AnErrorInATickIsHandledAndTheTimerStaysArmed) {
  ShowAndPaint();
  Form().TmrTip.setInterval(5);
  Form().TmrTip.start();
  QObject::connect(&Form().TmrTip, &QTimer::timeout,
                   [] { throw std::runtime_error("tick failed"); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return Errors.size() >= 2; }, Patience))
      << "the timer goes on after the first error";
  EXPECT_EQ(Errors.front(), "tick failed");
  EXPECT_TRUE(Running());
}

// The window system cannot make a top-level window this large, so the panel is resized directly:
// its new width alone would fit in memory, the whole size does not. The ticket stays whole at its
// old size, ticks and all.
TEST_F(Window, ABitmapThatCannotBeMadeIsReportedAndTheProgramGoesOn) {
  ShowAndPaint();
  Tick();
  constexpr int Huge = 100'000;
  // The four extra pixels are the frame, so the ticket asked for is exactly 100000 x 100000, the
  // size the message must name. That is ten thousand million pixels.
  Form().PnlTip.setGeometry(0, 0, Huge + 4, Huge + 4);
  QApplication::processEvents();
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("100000 x 100000"), std::string::npos) << Errors[0];
  EXPECT_EQ(Bitmap().size(), QSize(236, 236));
  EXPECT_EQ(Form().GetColWidth(), 236 / 7.0) << "the metrics stay with the bitmap";
  Tick();
  EXPECT_EQ(Bitmap(), WholePaint(QSize(236, 236), Form().GetTip()));

  Form().PnlTip.setGeometry(0, 0, 240, 240);
  QApplication::processEvents();
  Tick();
  EXPECT_EQ(Bitmap(), WholePaint(QSize(236, 236), Form().GetTip()));
  // Still the one error from the oversized bitmap: neither the ticks nor the return to a normal
  // size added another.
  EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(Window, DefaultHandlingShowsTheErrorInABoxAndGoesOn) {
  ShowAndPaint();
  Application().OnError = nullptr;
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
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  Form().TmrTip.setInterval(1);
  QObject::connect(&Form().TmrTip, &QTimer::timeout, &Form(), [&] {
    Form().TmrTip.setInterval(Period);
    throw std::runtime_error("Out of system resources");
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, Patience));
  EXPECT_EQ(title, "Zahlwerk") << "the window's caption";
  EXPECT_EQ(text, "Out of system resources");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, 1);
  EXPECT_TRUE(Running());
}

// Errors that come while a box is open, as from a timer or a resize underneath it: a repeat of the
// message on show is dropped, of two different ones the latest waits and opens once the box is
// closed, and there are never two boxes at once.
TEST_F(Window, DefaultHandlingShowsOneBoxAtATime) {
  ShowAndPaint();
  Application().OnError = nullptr;
  const auto raise = [](const char* text) { Application().ShowError(QString::fromUtf8(text)); };
  // Counts only visible message boxes, since a closed one may still exist as a widget. The
  // condition adds 1 or 0.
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
  // Runs inside the open box's event loop every 20 ms, notes the text it finds and presses Ok.
  // Between boxes there is no modal widget and it does nothing.
  QObject::connect(&user, &QTimer::timeout, [&] {
    mostOpen = std::max(mostOpen, openBoxes());
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown.push_back(box->text());
    // Done only under the very first box. There "first" repeats the text on show and is dropped,
    // "second" waits, and "third" takes its place, so the texts shown are "first" and then
    // "third".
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
  // Comes back only after the waiting message has been shown and closed too, so the timer can be
  // stopped right after it.
  raise("first");
  user.stop();
  EXPECT_EQ(shown, (std::vector<QString>{"first", "third"}));
  EXPECT_EQ(mostOpen, 1);
  EXPECT_EQ(openBoxes(), 0);
  EXPECT_FALSE(tipUnderTheBox.IsEmpty()) << "the program goes on under the box";

  // By now two texts have been recorded, so the branch for the first box is not taken again and
  // just one box opens.
  user.start(20);
  raise("first");
  user.stop();
  EXPECT_EQ(shown, (std::vector<QString>{"first", "third", "first"}))
      << "a message is shown again once its box has been closed";
}

// Keys go to the focused widget of the active window, as a user's do.
class Keyboard : public Window {
 protected:
  // A shown window need not be the active one, and without an active window there is no focused
  // widget for Press to send keys to.
  void ShowActive() {
    ShowAndPaint();
    Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  }
  void Press(int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false) {
    // Looked up once, so that press, repeat and release go to the same widget even when the press
    // closes the window.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::sendKeyEvent(QTest::Press, focus, Qt::Key(key), QString(), modifiers);
    if (autoRepeat) {
      // Built by hand because the auto-repeat flag, the last argument, is what marks the event as
      // coming from a held key.
      QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
      QApplication::sendEvent(focus, &repeat);
    }
    QTest::sendKeyEvent(QTest::Release, focus, Qt::Key(key), QString(), modifiers);
    QApplication::processEvents();
  }
  QString Description() { return Form().PnlTip.accessibleDescription(); }
};

TEST_F(Keyboard, TheTicketHasTheFocusAndSpaceOrEnterToggleLikeAClick) {
  ShowActive();
  EXPECT_EQ(QApplication::focusWidget(), &Form().PnlTip);
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Space, Qt::NoModifier}, std::pair{Qt::Key_Return, Qt::NoModifier},
        std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
    Press(key, modifiers);
    EXPECT_FALSE(Running()) << key;
    Form().TmrTip.setInterval(Period);
    QTest::qWait(30);
    EXPECT_GE(MillisecondsToTheNextTip([&] { Press(key, modifiers); }), Period)
        << key << ": a fresh period, as after a click";
    Form().TmrTip.setInterval(Hour);
  }
}

TEST_F(Keyboard, AHeldKeysRepeatsAndOtherKeysDoNothing) {
  ShowActive();
  Tick();
  const TTip tip = Form().GetTip();
  QGuiApplication::clipboard()->setText("before");
  Press(Qt::Key_Space, {}, true);
  // A repeat that also toggled would have set the draw running again.
  EXPECT_FALSE(Running()) << "the press toggles, its repeat does not";
  // Resumes the draw, so that in the loop below a key that wrongly toggles shows up as a stopped
  // timer.
  Press(Qt::Key_Space);
  // Near misses of the real keys: shortcut letters without Ctrl or with the wrong modifier, and
  // toggle keys with an extra one.
  const std::pair<int, Qt::KeyboardModifiers> others[] = {
      {Qt::Key_Escape, {}},
      {Qt::Key_A, {}},
      {Qt::Key_C, {}},
      {Qt::Key_Q, {}},
      {Qt::Key_Left, {}},
      {Qt::Key_Space, Qt::ControlModifier},
      {Qt::Key_Return, Qt::AltModifier},
      {Qt::Key_Enter, Qt::ShiftModifier},
      {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_Q, Qt::AltModifier},
  };
  for (const auto& [key, modifiers] : others) {
    Press(key, modifiers);
    EXPECT_TRUE(Running()) << key << " with " << modifiers;
    EXPECT_TRUE(Form().isVisible()) << key << " with " << modifiers;
  }
  EXPECT_EQ(Form().GetTip(), tip);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(Keyboard, CtrlCCopiesTheTipInAscendingOrderButNeverTheEmptyTicket) {
  ShowActive();
  QGuiApplication::clipboard()->setText("before");
  Press(Qt::Key_C, Qt::ControlModifier);
  // The text put there beforehand must survive, since an empty ticket has nothing to copy.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

  Tick();
  Press(Qt::Key_C, Qt::ControlModifier);
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied, TipText(Form().GetTip()));
  // Five spaces separate six numbers.
  EXPECT_EQ(std::count(copied.begin(), copied.end(), ' '), 5) << copied;
}

class Closing : public Keyboard, public testing::WithParamInterface<Qt::Key> {};

TEST_P(Closing, CtrlAndTheKeyCloseTheWindowAsItsCloseBoxDoes) {
  ShowActive();
  bool closed = false;
  // Notes the close event itself, because an invisible form alone could also mean that it was
  // merely hidden.
  struct CloseWatch : QObject {
    bool* Closed;
    explicit CloseWatch(bool* closed) : Closed(closed) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Close) *Closed = true;
      return false;
    }
  } watch(&closed);
  Form().installEventFilter(&watch);
  Press(GetParam(), Qt::ControlModifier);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(Form().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, Closing, testing::Values(Qt::Key_Q, Qt::Key_W));

TEST_F(Keyboard, AssistiveTechnologyReadsTheTicketAsOneButtonThatSaysWhatIsSeen) {
  int changes = 0;
  // The update handler is a plain function pointer, so its lambda cannot capture anything; a
  // static pointer gives it access to the counter of this run.
  static int* counter = nullptr;
  counter = &changes;
  QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
    if (event->type() == QAccessible::DescriptionChanged) ++*counter;
  });
  ShowActive();
  QAccessibleInterface* ticket = QAccessible::queryAccessibleInterface(&Form().PnlTip);
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(ticket->role(), QAccessible::Button);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&Form())->role(), QAccessible::Window);
  EXPECT_EQ(ticket->text(QAccessible::Name), "Ticket");
  EXPECT_EQ(Description(), "No tip yet");
  QAccessibleActionInterface* actions = ticket->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->actionNames().value(0), "freeze");
  EXPECT_EQ(actions->localizedActionName("freeze"), "Freeze");
  EXPECT_EQ(actions->localizedActionDescription("freeze"), "Freeze the draw on the current tip");

  Tick();
  EXPECT_EQ(Description(), "Drawing");
  // The description now stays "Drawing" while the draw runs, so more ticks must not send further
  // change events, which a screen reader would have to speak many times a second.
  const int afterFirstDraw = changes;
  Tick();
  Tick();
  EXPECT_EQ(changes, afterFirstDraw) << "ticks after the first are not told";

  // The action goes by its untranslated name, and the name on offer changes with the state:
  // "freeze" while drawing, "resume" while frozen.
  actions->doAction("freeze");
  EXPECT_FALSE(Running());
  EXPECT_EQ(Description(), "Tip: " + QString::fromStdString(TipText(Form().GetTip())));
  EXPECT_EQ(ticket->text(QAccessible::Description), Description());
  EXPECT_EQ(actions->actionNames().value(0), "resume");
  EXPECT_EQ(actions->localizedActionName("resume"), "Resume");
  EXPECT_EQ(actions->localizedActionDescription("resume"), "Resume the draw");
  actions->doAction("resume");
  EXPECT_TRUE(Running());
  Click(InImage(100, 100));
  EXPECT_EQ(Description(), "Tip: " + QString::fromStdString(TipText(Form().GetTip())));
  Press(Qt::Key_Space);
  EXPECT_EQ(Description(), "Drawing");
  // Removed before the test ends, because the handler counts through a pointer to a local
  // variable.
  QAccessible::installUpdateHandler(nullptr);

  int named = 0;
  // Walks the whole accessible tree below the form. It is a std::function so that it can call
  // itself; a second node named "Ticket" would have the same thing read out twice.
  std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
    named += node->text(QAccessible::Name) == "Ticket";
    for (int child = 0; child < node->childCount(); ++child) visit(node->child(child));
  };
  visit(QAccessible::queryAccessibleInterface(&Form()));
  EXPECT_EQ(named, 1);
}

// Run with QT_SCALE_FACTOR set: the ticket is laid out in device pixels, one bitmap pixel on one
// screen pixel.
TEST_F(Window, HighDensityTicketIsDrawnInDevicePixels) {
  ShowAndPaint();
  const qreal ratio = Form().ImgTip.devicePixelRatioF();
  if (ratio == 1) GTEST_SKIP() << "needs a device pixel ratio above 1 (QT_SCALE_FACTOR)";
  // At a ratio of 1.5 the ticket is 354 device pixels wide, at 2 it is 472, while the widget's own
  // width stays 236.
  const QSize device(std::lround(236 * ratio), std::lround(236 * ratio));
  EXPECT_EQ(Form().ImgTip.width(), 236);
  EXPECT_EQ(Bitmap().size(), device);
  EXPECT_EQ(Form().GetRowHeight(), CellMetrics(device.width(), device.height()).RowHeight);
  Tick();
  EXPECT_EQ(Bitmap(), WholePaint(device, Form().GetTip()));
  // With a fractional ratio the frame need not end on a whole pixel, for example 2 * 1.25 = 2.5,
  // so the screen is compared only for whole ratios.
  if (ratio != std::round(ratio)) return;
  const int frame = static_cast<int>(2 * ratio);
  const QImage screen = GrabRgb32(&Form()).copy(frame, frame, device.width(), device.height());
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return GrabRgb32(&Form()).copy(frame, frame, device.width(), device.height()) == Bitmap();
  }));
}

// Run with two screens, the second at twice the first's scale: moved there, the ticket is laid out
// and painted anew in the new screen's device pixels.
TEST_F(Window, AnotherScreensScaleLaysTheTicketOutAnew) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2 || screens[1]->devicePixelRatio() == screens[0]->devicePixelRatio())
    GTEST_SKIP() << "needs a second screen of another scale";
  ShowAndPaint();
  Tick();
  const qreal ratio = screens[1]->devicePixelRatio();
  const QSize device(std::lround(236 * ratio), std::lround(236 * ratio));
  Form().windowHandle()->setScreen(screens[1]);
  Form().move(screens[1]->geometry().topLeft() + QPoint(100, 100));
  // The new scale reaches the form through events, so the bitmap's size is waited for before the
  // rest is checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Bitmap().size() == device; }));
  EXPECT_EQ(Form().GetRowHeight(), CellMetrics(device.width(), device.height()).RowHeight);
  EXPECT_EQ(Bitmap(), WholePaint(device, Form().GetTip()));
}

// Run on a screen of the resolution ZAHLWERK_SCREEN_DPI names: the labels' fonts follow it. On a
// ticket five pixels high they have the default size, 8 points, whose height in pixels the
// resolution alone decides.
TEST_F(Window, ScreenResolutionSizesTheLabels) {
  const int resolution = qEnvironmentVariableIntValue("ZAHLWERK_SCREEN_DPI");
  if (resolution == 0) GTEST_SKIP() << "needs a screen of the resolution ZAHLWERK_SCREEN_DPI";
  ShowAndPaint();
  // Less the frame this leaves the ticket of 300 x 5 used below.
  ResizeClient(304, 9);
  Tick();
  const QSize ticket(300, 5);
  EXPECT_EQ(Bitmap(), WholePaint(ticket, Form().GetTip(), resolution));
  // Shows that the resolution matters at all, so it needs a screen that is not at 96. Eight points
  // are 8 * 96 / 72, about 10.7 pixels, at 96 but 16 pixels at 144.
  EXPECT_NE(Bitmap(), WholePaint(ticket, Form().GetTip(), 96));
}

}  // namespace
}  // namespace zahlwerk
