// No window size stops the program: forced to 16000 x 16000 on a screen large enough for it, the
// real binary keeps drawing, draws on when it is small again, ends when asked to close and
// notices a lost display. The tips are read at a few points on each number's diagonals: a
// screenshot of a screen this large is a gigabyte and takes seconds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <chrono>
#include <iostream>
#include <optional>
#include <set>
#include <vector>

#include "geometry/geometry.hpp"
#include "support/e2e_fixture.hpp"
#include "support/e2e_ticket.hpp"
#include "support/x11_session.hpp"

namespace zahlwerk::e2e {
namespace {

using Tip = std::set<int>;

QString ProgramFile = QStringLiteral(ZAHLWERK_PROGRAM);
QString OutputDirectory;
// The forced size; --size=N tries another.
int LargeSize = 16000;
constexpr int SmallSize = 300;
constexpr int SamplesPerDiagonal = 4;

// At the large size the first picture shows 2.7 s after the resize on an idle machine, and a close
// or a lost display during it ends the program in 3.0 s: ten times and more that is allowed for
// each. The other steps take half a second at most, well within the tests' patience.
constexpr std::chrono::milliseconds LargePatience = 60s;

class LargeWindow : public DesktopTest {
 protected:
  void SetUp() override {
    SessionOptions options;
    // Room for the window at its opening place, (200, 108), and for its size.
    options.Screen = QStringLiteral("%1x%1").arg(LargeSize + 384);
    StartDesktop(ProgramFile, OutputDirectory, options);
  }

  // Forces the window's client area to `size` x `size`, as a window manager may.
  void ForceSize(int size) {
    Desktop->Resize(size, size);
    Client = Desktop->ClientArea();
    ASSERT_EQ(Client.size(), QSize(size, size)) << "the window did not take the size";
  }

  // The tip the window shows at its present size, or nothing while the screen shows no whole tip
  // there: before the first paint at that size, or during a paint.
  std::optional<Tip> ShownTip() const {
    const QPoint ticket = Client.topLeft() + QPoint(2, 2);
    const TCellMetrics metrics = CellMetrics(Client.width() - 4, Client.height() - 4);
    std::vector<QPoint> points;
    for (int number = 1; number <= GridSize * GridSize; ++number) {
      for (const TStroke& stroke : Cross(metrics, number)) {
        for (int step = 1; step <= SamplesPerDiagonal; ++step) {
          const double share = step / (SamplesPerDiagonal + 1.0);
          points.push_back(ticket +
                           QPoint(qRound(stroke.From.X + share * (stroke.To.X - stroke.From.X)),
                                  qRound(stroke.From.Y + share * (stroke.To.Y - stroke.From.Y))));
        }
      }
    }
    const std::vector<QRgb> pixels = Desktop->ScreenPixels(points);
    constexpr int PerNumber = 2 * SamplesPerDiagonal;
    Tip crossed;
    for (int number = 1; number <= GridSize * GridSize; ++number) {
      int blue = 0;
      for (int sample = 0; sample < PerNumber; ++sample)
        blue += InkOf(pixels[(number - 1) * PerNumber + sample]) == Ink::Blue;
      if (blue == PerNumber) crossed.insert(number);
      if (blue != 0 && blue != PerNumber) return std::nullopt;
    }
    if (crossed.size() != 6) return std::nullopt;
    return crossed;
  }

  // How many different tips the window shows within `period` from now, counted up to `enough`.
  int TipsWithin(std::chrono::milliseconds period, int enough) const {
    std::set<Tip> tips;
    WaitFor(
        [&] {
          if (const std::optional<Tip> tip = ShownTip()) tips.insert(*tip);
          return static_cast<int>(tips.size()) >= enough;
        },
        period);
    return static_cast<int>(tips.size());
  }

  QRect Client;
};

TEST_F(LargeWindow, At16000By16000ItKeepsDrawingGoesOnWhenSmallAndClosesWithCodeZero) {
  ASSERT_NO_FATAL_FAILURE(ForceSize(LargeSize));
  // The first picture at this size takes a while: the bitmap, the window's backing store and the
  // server's copy of the screen are each a gigabyte of memory touched for the first time. From
  // then on the draw goes at its pace.
  EXPECT_EQ(TipsWithin(LargePatience, 1), 1)
      << "no tip shows within " << Seconds(LargePatience) << " of the resize to " << LargeSize
      << " x " << LargeSize;
  EXPECT_GE(TipsWithin(Patience, 5), 5) << "fewer than 5 different tips in " << Seconds(Patience)
                                        << " at " << LargeSize << " x " << LargeSize;

  ASSERT_NO_FATAL_FAILURE(ForceSize(SmallSize));
  EXPECT_GE(TipsWithin(Patience, 2), 2)
      << "no new tip within " << Seconds(Patience) << " of the resize back to " << SmallSize
      << " x " << SmallSize;

  ASSERT_NO_FATAL_FAILURE(ForceSize(LargeSize));
  // The close comes while the program works at the large size: once it shows a tip there, or
  // during its first paint there if that takes longer than a few seconds.
  TipsWithin(3s, 1);
  Desktop->RequestClose();
  EXPECT_EQ(Desktop->WaitForExit(LargePatience), std::optional<int>(0))
      << "the program did not end with code 0 within " << Seconds(LargePatience)
      << " of the close request";
}

TEST_F(LargeWindow, ALostDisplayAt16000By16000EndsTheProgramWithCodeOne) {
  ASSERT_NO_FATAL_FAILURE(ForceSize(LargeSize));
  TipsWithin(3s, 1);
  Desktop->EndServer(true);
  EXPECT_EQ(Desktop->WaitForExit(LargePatience), std::optional<int>(1))
      << "the program did not end with code 1 within " << Seconds(LargePatience)
      << " of the X server's end";
}

}  // namespace
}  // namespace zahlwerk::e2e

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const QString programOption = QStringLiteral("--program=");
  const QString sizeOption = QStringLiteral("--size=");
  for (int index = 1; index < argc; ++index) {
    const QString argument = QString::fromLocal8Bit(argv[index]);
    if (argument.startsWith(programOption)) {
      zahlwerk::e2e::ProgramFile = argument.mid(programOption.size());
    } else if (argument.startsWith(sizeOption) && argument.mid(sizeOption.size()).toInt() > 0) {
      zahlwerk::e2e::LargeSize = argument.mid(sizeOption.size()).toInt();
    } else {
      std::cerr << "unknown argument " << argv[index] << "; known besides GoogleTest's: "
                << "--program=FILE, --size=PIXELS\n";
      return 2;
    }
  }
  // QProcess needs an application object.
  QCoreApplication application(argc, argv);
  zahlwerk::e2e::OutputDirectory =
      QDir(QCoreApplication::applicationDirPath()).filePath("e2e-output");
  return RUN_ALL_TESTS();
}
