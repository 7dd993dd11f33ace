// The program as a person at the screen meets it: the built binary on an X server of its own,
// clicked, resized and closed through that server, and judged by screenshots against the ticket's
// geometry.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "geometry/geometry.hpp"
#include "support/bevel.hpp"
#include "support/e2e_fixture.hpp"
#include "support/e2e_ticket.hpp"
#include "support/x11_session.hpp"

// How GoogleTest shows a rectangle in a failure.
void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.width() << " x " << rect.height() << " at " << rect.x() << ", " << rect.y();
}

namespace zahlwerk::e2e {
namespace {

// The program under test: the one built beside this test unless --program names another.
QString ProgramFile = QStringLiteral(ZAHLWERK_PROGRAM);
// Where --save-screenshot asks for a copy of the picture of the frozen ticket; empty for none.
QString RequestedScreenshot;
// Where the tests leave their logs and screenshots: beside this test's executable, in the build
// tree, wherever it is run from.
QString OutputDirectory;

// The panel's two rings around the ticket: the outer one raised (light on top and left, dark on
// right and bottom), the inner one lowered, so that each colour meets itself across the corners.
testing::AssertionResult HasBevelledFrame(const QImage& client) {
  const int width = client.width();
  const int height = client.height();
  const QRgb light = client.pixel(width / 2, 0);
  const QRgb dark = client.pixel(width / 2, height - 1);
  if (light == dark)
    return testing::AssertionFailure()
           << "the frame is " << Hex(light).toStdString() << " all round";
  struct Side {
    const char* Name;
    bool Horizontal;
    int Position;
    QRgb Colour;
  };
  const Side sides[] = {
      {"outer top", true, 0, light},
      {"outer left", false, 0, light},
      {"outer bottom", true, height - 1, dark},
      {"outer right", false, width - 1, dark},
      {"inner top", true, 1, dark},
      {"inner left", false, 1, dark},
      {"inner bottom", true, height - 2, light},
      {"inner right", false, width - 2, light},
  };
  for (const Side& side : sides) {
    const int length = side.Horizontal ? width : height;
    for (int k = 2; k < length - 2; ++k) {
      const QPoint point = side.Horizontal ? QPoint(k, side.Position) : QPoint(side.Position, k);
      if (client.pixel(point) != side.Colour)
        return testing::AssertionFailure()
               << "the " << side.Name << " ring at (" << point.x() << ", " << point.y() << ") is "
               << Hex(client.pixel(point)).toStdString() << ", not "
               << Hex(side.Colour).toStdString();
    }
  }
  return testing::AssertionSuccess();
}

class Zahlwerk : public DesktopTest {
 protected:
  void SetUp() override { StartDesktop(ProgramFile, OutputDirectory); }

  // A screenshot of the window's client area, kept for the failure report.
  QImage Client() {
    Last = Desktop->Screenshot().copy(Desktop->ClientArea());
    return Last;
  }

  // Waits for the first tip: until then the ticket shows no crosses.
  bool WaitForCrosses() {
    return WaitFor([&] { return !ReadTicket(TicketOf(Client())).Crossed.empty(); }, Patience);
  }

  // Clicks the middle of the ticket and waits until two screenshots half a second apart agree: a
  // tick under way as the click lands may still change the picture once. The still picture, or a
  // null image when it does not stop changing.
  QImage Freeze() {
    const QRect area = Desktop->ClientArea();
    Desktop->Click(QPoint(area.width() / 2, area.height() / 2));
    return StillPicture();
  }

  QImage StillPicture() {
    QImage still;
    WaitFor(
        [&] {
          const QImage first = Client();
          std::this_thread::sleep_for(500ms);
          if (Client() == first) still = first;
          return !still.isNull();
        },
        Patience);
    return still;
  }
};

TEST_F(Zahlwerk, OpensWithA240By240ClientAreaAt200_108InABevelledFrame) {
  EXPECT_EQ(Desktop->ClientArea(), QRect(200, 108, 240, 240));
  ASSERT_TRUE(WaitFor([&] { return InkOf(Client().pixel(2, 2)) == Ink::Red; }, Patience))
      << "the ticket's red frame does not show at (2, 2) in the client area";
  EXPECT_TRUE(HasBevelledFrame(Last));
}

// A tip repeats a number in about one draw of three when the draw fails to keep its numbers apart,
// so a run of tips shows that fault as well as any misplaced stroke.
TEST_F(Zahlwerk, EveryTipCrossesOutSixNumbersOnTheRedGridWhereTheGeometrySays) {
  ASSERT_TRUE(WaitForCrosses()) << "no number is crossed out within " << Seconds(Patience);
  constexpr int Tips = 15;
  std::set<std::set<int>> tips;
  int pictures = 0;
  QImage previous;
  const bool seen = WaitFor(
      [&] {
        const QImage picture = Client();
        if (picture == previous) return false;
        previous = picture;
        const TicketReading reading = ReadTicket(TicketOf(picture));
        EXPECT_TRUE(reading.Sound()) << "picture " << pictures << ": " << reading.Describe();
        EXPECT_EQ(reading.Crossed.size(), 6u) << "picture " << pictures;
        tips.insert(reading.Crossed);
        return ++pictures == Tips || HasFailure();
      },
      Patience);
  if (HasFailure()) return;
  EXPECT_TRUE(seen) << "only " << pictures << " different pictures in " << Seconds(Patience);
  EXPECT_GT(tips.size(), 1u) << "the same tip over and over";

  const QImage frozen = Freeze();
  ASSERT_FALSE(frozen.isNull()) << "the picture goes on changing after a click";
  const TicketReading reading = ReadTicket(TicketOf(frozen));
  EXPECT_TRUE(reading.Sound()) << reading.Describe();
  EXPECT_EQ(reading.Crossed.size(), 6u);
  EXPECT_TRUE(frozen.save(OutputDirectory + "/zahlwerk.png"));
  if (!RequestedScreenshot.isEmpty()) {
    EXPECT_TRUE(frozen.save(RequestedScreenshot)) << RequestedScreenshot.toStdString();
  }
}

TEST_F(Zahlwerk, AClickFreezesTheDrawAndTheNextClickResumesIt) {
  ASSERT_TRUE(WaitForCrosses()) << "no number is crossed out within " << Seconds(Patience);
  const QImage running = Client();
  EXPECT_TRUE(WaitFor([&] { return Client() != running; }, Patience))
      << "the picture stays the same for " << Seconds(Patience) << " before any click";
  const QImage frozen = Freeze();
  ASSERT_FALSE(frozen.isNull()) << "the picture goes on changing after a click";
  // Freezing took more than half a second, longer than a double click lasts.
  const QRect area = Desktop->ClientArea();
  Desktop->Click(QPoint(area.width() / 2, area.height() / 2));
  EXPECT_TRUE(WaitFor([&] { return Client() != frozen; }, Patience))
      << "the picture stays the same for " << Seconds(Patience) << " after the second click";
}

TEST_F(Zahlwerk, SpaceFreezesTheDrawAndCtrlCCopiesTheFrozenTipInAscendingOrder) {
  ASSERT_TRUE(WaitForCrosses()) << "no number is crossed out within " << Seconds(Patience);
  Desktop->Type("space");
  const QImage frozen = StillPicture();
  ASSERT_FALSE(frozen.isNull()) << "the picture goes on changing after Space";
  const TicketReading reading = ReadTicket(TicketOf(frozen));
  ASSERT_EQ(reading.Crossed.size(), 6u) << reading.Describe();

  Desktop->Type("ctrl+c");
  QStringList numbers;
  for (int number : reading.Crossed) numbers << QString::number(number);
  std::optional<QString> copied;
  EXPECT_TRUE(WaitFor(
      [&] {
        copied = Desktop->ClipboardText();
        return copied == numbers.join(' ');
      },
      Patience))
      << "the clipboard holds \"" << copied.value_or("(nothing)").toStdString() << "\", not \""
      << numbers.join(' ').toStdString() << "\"";

  Desktop->Type("Return");
  EXPECT_TRUE(WaitFor([&] { return Client() != frozen; }, Patience))
      << "the picture stays the same for " << Seconds(Patience) << " after Enter";
}

TEST_F(Zahlwerk, AResizeLaysTheFrozenTicketOutAnewAtTheNewSize) {
  ASSERT_TRUE(WaitForCrosses()) << "no number is crossed out within " << Seconds(Patience);
  const QImage frozen = Freeze();
  ASSERT_FALSE(frozen.isNull()) << "the picture goes on changing after a click";
  const TicketReading before = ReadTicket(TicketOf(frozen));
  ASSERT_TRUE(before.Sound()) << before.Describe();

  Desktop->Resize(400, 300);
  ASSERT_TRUE(WaitFor([&] { return Desktop->ClientArea() == QRect(200, 108, 400, 300); }, Patience))
      << "the client area does not become 400 x 300 at 200, 108";
  TicketReading after;
  EXPECT_TRUE(WaitFor(
      [&] {
        after = ReadTicket(TicketOf(Client()));
        return after.Sound();
      },
      Patience))
      << "at 396 x 296: " << after.Describe();
  EXPECT_EQ(after.Crossed, before.Crossed) << "the resize changed the frozen tip";
  EXPECT_TRUE(HasBevelledFrame(Last));
}

// The smallest client areas, from 1 x 1 up, with the window opened at that size: the frame shows
// both rings as far as they have room, and the draw runs, as Ctrl+C shows. Grown to 240 x 240,
// the window gives the rings' colours to compare with.
class TinyWindow : public DesktopTest, public testing::WithParamInterface<int> {};

TEST_P(TinyWindow, ShowsBothRingsAndDraws) {
  const int side = GetParam();
  StartDesktop(ProgramFile, OutputDirectory,
               {.Arguments = {"-qwindowgeometry", QStringLiteral("%1x%1+200+108").arg(side)}});
  ASSERT_EQ(Desktop->ClientArea(), QRect(200, 108, side, side));
  std::optional<QString> copied;
  EXPECT_TRUE(WaitFor(
      [&] {
        Desktop->Type("ctrl+c");
        copied = Desktop->ClipboardText();
        return copied && copied->split(' ').size() == 6;
      },
      Patience))
      << "no tip to copy within " << Seconds(Patience) << "; the clipboard holds \""
      << copied.value_or("(nothing)").toStdString() << "\"";

  // The image lies from (2, 2) on, over the rings' corners where it has no room.
  std::vector<QPoint> frame;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (x < 2 || y < 2) frame.emplace_back(x, y);
  const auto screen = [&](const std::vector<QPoint>& points) {
    std::vector<QPoint> onScreen;
    for (const QPoint& point : points) onScreen.push_back(QPoint(200, 108) + point);
    return Desktop->ScreenPixels(onScreen);
  };
  const std::vector<QRgb> tiny = screen(frame);
  Desktop->Resize(240, 240);
  ASSERT_TRUE(WaitFor([&] { return Desktop->ClientArea().size() == QSize(240, 240); }, Patience));
  QRgb light = 0;
  QRgb dark = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<QRgb> rings = screen({{120, 0}, {120, 239}, {120, 1}, {120, 238}});
        light = rings[0];
        dark = rings[1];
        return light != dark && rings[2] == dark && rings[3] == light;
      },
      Patience))
      << "the window at 240 x 240 shows no two rings";
  for (std::size_t index = 0; index < frame.size(); ++index) {
    const QPoint at = frame[index];
    if (const std::optional<QRgb> ring = RingColour(at, QSize(side, side), light, dark)) {
      EXPECT_EQ(Hex(tiny[index]).toStdString(), Hex(*ring).toStdString())
          << "at " << at.x() << ", " << at.y() << " of " << side << " x " << side;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, TinyWindow, testing::Values(1, 2, 3, 4, 5));

// The window manager's close, and Ctrl+Q and Ctrl+W, as KDE's and GNOME's programs take them.
class Closing : public Zahlwerk, public testing::WithParamInterface<const char*> {};

TEST_P(Closing, EndsTheProgramWithExitCodeZero) {
  ASSERT_TRUE(WaitForCrosses()) << "no number is crossed out within " << Seconds(Patience);
  const QString keys = QString::fromLatin1(GetParam());
  if (keys.isEmpty())
    Desktop->RequestClose();
  else
    Desktop->Type(keys);
  const std::optional<int> exitCode = Desktop->WaitForExit(Patience);
  ASSERT_TRUE(exitCode.has_value())
      << "the program still runs " << Seconds(Patience) << " after its window was closed";
  EXPECT_EQ(*exitCode, 0) << Desktop->ProgramErrors().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing, testing::Values("", "ctrl+q", "ctrl+w"),
                         [](const testing::TestParamInfo<const char*>& info) -> std::string {
                           const std::string keys = info.param;
                           return keys.empty()       ? "WindowManager"
                                  : keys == "ctrl+q" ? "CtrlQ"
                                                     : "CtrlW";
                         });

}  // namespace
}  // namespace zahlwerk::e2e

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const QString programOption = QStringLiteral("--program=");
  const QString screenshotOption = QStringLiteral("--save-screenshot=");
  for (int index = 1; index < argc; ++index) {
    const QString argument = QString::fromLocal8Bit(argv[index]);
    if (argument.startsWith(programOption)) {
      zahlwerk::e2e::ProgramFile = argument.mid(programOption.size());
    } else if (argument.startsWith(screenshotOption)) {
      zahlwerk::e2e::RequestedScreenshot = argument.mid(screenshotOption.size());
    } else {
      std::cerr << "unknown argument " << argv[index] << "; known besides GoogleTest's: "
                << "--program=FILE, --save-screenshot=FILE.png\n";
      return 2;
    }
  }
  // QProcess needs an application object.
  QCoreApplication application(argc, argv);
  zahlwerk::e2e::OutputDirectory =
      QDir(QCoreApplication::applicationDirPath()).filePath("e2e-output");
  return RUN_ALL_TESTS();
}
