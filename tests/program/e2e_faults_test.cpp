// Faults a desktop program meets and must survive, made to happen for real to the built binary on
// an X server of its own: the display lost under it, and memory that runs out for every large
// allocation while the window is resized over and over.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "support/e2e_fixture.hpp"
#include "support/e2e_ticket.hpp"
#include "support/x11_session.hpp"

namespace zahlwerk::e2e {
namespace {

const QString ProgramFile = QStringLiteral(ZAHLWERK_PROGRAM);
QString OutputDirectory;

// The error boxes' caption, the same as the window's.
const QString Caption = QStringLiteral("Zahlwerk");

class Faults : public DesktopTest {
 protected:
  void Start(const SessionOptions& options = {}) {
    StartDesktop(ProgramFile, OutputDirectory, options);
    Window = Desktop->VisibleWindowsNamed(Caption);
  }

  // The visible error boxes: the windows captioned as the program's window is, but for that one.
  QStringList Boxes() const {
    QStringList boxes = Desktop->VisibleWindowsNamed(Caption);
    for (const QString& window : Window) boxes.removeAll(window);
    return boxes;
  }
  int OpenBoxes() const { return static_cast<int>(Boxes().size()); }

  // The ticket as the screen shows it, `size` large at the top-left corner of the image.
  QImage Ticket(QSize size) {
    Last = Desktop->Screenshot().copy(Desktop->ClientArea());
    return Last.copy(QRect(QPoint(2, 2), size));
  }

  // Waits until the ticket shows whole at `size` with six numbers crossed out; the reading.
  TicketReading WaitForWholeTicket(QSize size) {
    TicketReading reading;
    WaitFor(
        [&] {
          reading = ReadTicket(Ticket(size));
          return reading.Sound() && reading.Crossed.size() == 6;
        },
        Patience);
    return reading;
  }

  bool Sound(const TicketReading& reading) {
    return reading.Sound() && reading.Crossed.size() == 6;
  }

  // The program's window, as found when it started.
  QStringList Window;

  // The program ended with code 1, with no crash on the way.
  void ExpectEndWithCodeOne() {
    const std::optional<int> code = Desktop->WaitForExit(Patience);
    ASSERT_TRUE(code.has_value()) << "the program still runs " << Seconds(Patience)
                                  << " after the display went";
    EXPECT_EQ(*code, 1) << Desktop->ProgramErrors().toStdString();
    const QString errors = Desktop->ProgramErrors();
    EXPECT_TRUE(errors.contains("X11 connection broke")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
  }
};

const QSize FirstTicket(236, 236);

enum class Loss { ServerTerminated, ServerKilled, WindowKilled };

class LostDisplay : public Faults, public testing::WithParamInterface<Loss> {};

TEST_P(LostDisplay, EndsTheProgramWithCodeOne) {
  Start();
  ASSERT_TRUE(Sound(WaitForWholeTicket(FirstTicket))) << "the ticket does not run";
  switch (GetParam()) {
    case Loss::ServerTerminated:
      Desktop->EndServer(false);
      break;
    case Loss::ServerKilled:
      Desktop->EndServer(true);
      break;
    case Loss::WindowKilled:
      Desktop->KillWindow();
      break;
  }
  ExpectEndWithCodeOne();
}

INSTANTIATE_TEST_SUITE_P(Faults, LostDisplay,
                         testing::Values(Loss::ServerTerminated, Loss::ServerKilled,
                                         Loss::WindowKilled),
                         [](const testing::TestParamInfo<Loss>& info) -> std::string {
                           switch (info.param) {
                             case Loss::ServerTerminated:
                               return "ServerTerminated";
                             case Loss::ServerKilled:
                               return "ServerKilled";
                             case Loss::WindowKilled:
                               return "WindowKilled";
                           }
                           return "Unknown";
                         });

// Every allocation above 5 MiB fails: a ticket of 316 x 276 pixels can be had, one of about
// 1100 x 1300 cannot; the window's own backing store lies in shared memory, which is not refused.
const QString Shim = QStringLiteral(ZAHLWERK_ALLOCATION_SHIM);
const SessionOptions OutOfMemory = {
    .Environment = {"LD_PRELOAD=" + Shim, "ZAHLWERK_FAIL_ALLOCATIONS_ABOVE=5242880"}};
const QSize GoodClient(320, 280);
const QSize GoodTicket = GoodClient - QSize(4, 4);
constexpr int Resizes = 100;
// Room for what Qt and the X server's replies may take on top, far below the many megabytes that
// nested boxes used to take.
constexpr long GrowthKilobytes = 2048;

// Two sizes of one area, so that the window's backing store keeps its size while the bitmap's
// error message changes from one resize to the next.
QSize FailingClient(int resize) {
  return resize % 2 == 0 ? QSize(1100, 1300) : QSize(1300, 1100);
}

class AllocationFailures : public Faults {
 protected:
  void StartAtAGoodSize() {
    Start(OutOfMemory);
    Desktop->Resize(GoodClient.width(), GoodClient.height());
    ASSERT_TRUE(Sound(WaitForWholeTicket(GoodTicket))) << "the ticket does not run at 316 x 276";
  }
};

TEST_F(AllocationFailures, AResizeStormOpensOneBoxAtATimeAndTheTicketStaysWholeAtItsLastGoodSize) {
  StartAtAGoodSize();
  int mostBoxes = 0;
  long baseline = 0;
  for (int resize = 0; resize < Resizes; ++resize) {
    const QSize client = FailingClient(resize);
    Desktop->Resize(client.width(), client.height());
    mostBoxes = std::max(mostBoxes, OpenBoxes());
    if (resize == Resizes / 10) baseline = Desktop->ResidentKilobytes();
  }
  std::this_thread::sleep_for(500ms);
  mostBoxes = std::max(mostBoxes, OpenBoxes());
  EXPECT_EQ(mostBoxes, 1) << "boxes open at once";
  const long growth = Desktop->ResidentKilobytes() - baseline;
  RecordProperty("resident_growth_kib", std::to_string(growth));
  EXPECT_LT(growth, GrowthKilobytes) << "resident memory grew by " << growth << " KiB";

  const TicketReading still = WaitForWholeTicket(GoodTicket);
  ASSERT_TRUE(Sound(still)) << "under the box: " << still.Describe();
  EXPECT_TRUE(
      WaitFor([&] { return ReadTicket(Ticket(GoodTicket)).Crossed != still.Crossed; }, Patience))
      << "the draw stops under the box";

  // The box waiting behind the open one, if any, comes up once it is closed; between the two no
  // box is up for a moment, so the boxes are gone only when none has come up for half a second.
  auto lastBox = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitFor(
      [&] {
        const QStringList boxes = Boxes();
        if (boxes.isEmpty()) return std::chrono::steady_clock::now() - lastBox >= 500ms;
        Desktop->RequestClose(boxes.front());
        lastBox = std::chrono::steady_clock::now();
        return false;
      },
      Patience))
      << "the boxes do not go";
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(OpenBoxes(), 0);

  Desktop->Resize(400, 300);
  const TicketReading after = WaitForWholeTicket(QSize(396, 296));
  EXPECT_TRUE(Sound(after)) << "after the boxes, at 396 x 296: " << after.Describe();
  EXPECT_TRUE(WaitFor([&] { return ReadTicket(Ticket(QSize(396, 296))).Crossed != after.Crossed; },
                      Patience))
      << "the draw does not go on after the boxes";
}

TEST_F(AllocationFailures, ALostDisplayWithABoxOpenEndsTheProgramWithCodeOne) {
  StartAtAGoodSize();
  const QSize client = FailingClient(0);
  Desktop->Resize(client.width(), client.height());
  ASSERT_TRUE(WaitFor([&] { return OpenBoxes() == 1; }, Patience)) << "no error box opens";
  Desktop->EndServer(true);
  ExpectEndWithCodeOne();
}

}  // namespace
}  // namespace zahlwerk::e2e

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // QProcess needs an application object.
  QCoreApplication application(argc, argv);
  zahlwerk::e2e::OutputDirectory =
      QDir(QCoreApplication::applicationDirPath()).filePath("e2e-output");
  return RUN_ALL_TESTS();
}
