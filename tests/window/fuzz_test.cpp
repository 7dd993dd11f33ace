// Seeded random sequences of what the user and the system can do to the main window, applied to
// the form as the program creates it. Every event is followed by the same checks; a failing
// sequence is shrunk and printed as an entry for the table of reproductions below.
//
//   fuzz_test                      1000 sequences of 100 events from seed 1
//   fuzz_test SEED COUNT [LENGTH]  COUNT sequences from seed SEED
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/geometry.hpp"
#include "painting/painting.hpp"
#include "support/main_form.hpp"

namespace zahlwerk {
namespace {

enum Action {
  Resize,
  HugePanel,
  Click,
  DoubleClick,
  PressReleasedOutside,
  FrameClick,
  Tick,
  Minimize,
  Restore,
  Maximize
};

constexpr const char* ActionNames[] = {
    "Resize",     "HugePanel", "Click",    "DoubleClick", "PressReleasedOutside",
    "FrameClick", "Tick",      "Minimize", "Restore",     "Maximize"};

// A and B are the event's parameters: a size for Resize, fractions of the window in thousandths
// for the mouse, a variant for HugePanel.
struct Event {
  Action What = Tick;
  int A = 0;
  int B = 0;
};

std::string Describe(const std::vector<Event>& events) {
  std::ostringstream text;
  text << "{";
  for (std::size_t i = 0; i < events.size(); ++i)
    text << (i ? ", " : "") << "{" << ActionNames[events[i].What] << ", " << events[i].A << ", "
         << events[i].B << "}";
  text << "}";
  return text.str();
}

// Every message Qt prints while a sequence runs, except debug output.
std::vector<std::string> QtMessages;

void RecordQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg) QtMessages.push_back(message.toStdString());
}

// A side length: a fifth of them 0 to 5 pixels, most of them up to 400, a few up to 4096.
int Side(std::mt19937_64& random) {
  const int band = std::uniform_int_distribution(0, 99)(random);
  auto in = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  if (band < 8) return 0;
  if (band < 20) return in(1, 5);
  if (band < 85) return in(6, 400);
  if (band < 97) return in(401, 1200);
  return in(1201, 4096);
}

std::vector<Event> Generate(std::uint64_t seed, int length) {
  std::mt19937_64 random(seed);
  auto in = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  std::vector<Event> events;
  for (int i = 0; i < length; ++i) {
    const int roll = in(0, 99);
    Event event;
    if (roll < 30) {
      event = {Tick};
    } else if (roll < 50) {
      event = {Resize, Side(random), Side(random)};
    } else if (roll < 51) {
      event = {HugePanel, in(0, 3)};
    } else if (roll < 66) {
      event = {Click, in(0, 999), in(0, 999)};
    } else if (roll < 72) {
      event = {DoubleClick, in(0, 999), in(0, 999)};
    } else if (roll < 80) {
      event = {PressReleasedOutside, in(0, 999), in(0, 999)};
    } else if (roll < 88) {
      event = {FrameClick, in(0, 7), in(0, 999)};
    } else if (roll < 93) {
      event = {Minimize};
    } else if (roll < 98) {
      event = {Restore};
    } else {
      event = {Maximize};
    }
    events.push_back(event);
  }
  return events;
}

bool IsValidTip(const TTip& tip) {
  if (tip.IsEmpty())
    return std::all_of(tip.Slots.begin(), tip.Slots.end(), [](int n) { return n == 0; });
  const std::set<int> numbers(tip.Slots.begin(), tip.Slots.end());
  return numbers.size() == 6 && *numbers.begin() >= 1 && *numbers.rbegin() <= 49;
}

// More than 1 TiB of pixels.
bool IsUnallocatable(QSize size) {
  return 4.0 * size.width() * size.height() > 1099511627776.0;
}

// Where a client-aligned control goes inside `area`: all of it, or where it was when the area is
// empty.
QRect ClientAligned(const QRect& area, const QRect& previous) {
  return area.isEmpty() ? previous : area;
}

// The whole ticket painted afresh on a bitmap of `size` with the metrics and the tip given.
QImage WholePaint(QSize size, double rowHeight, double colWidth, const TTip& tip) {
  TBitmap bitmap;
  bitmap.SetSize(size.width(), size.height());
  PaintTicket(bitmap.Canvas(), TTicketLayout(size.width(), size.height(), {rowHeight, colWidth}),
              tip);
  return bitmap.Image();
}

// One main form from creation to destruction, with what the checks expect of it.
class Session : private MainForm {
 public:
  // Ticks come from the sequence alone: the timer's period is an hour.
  Session() {
    if (!ShowAndWaitForPaint()) Failure = "the form was not shown and painted";
    Form().TmrTip.setInterval(3'600'000);
    QApplication::processEvents();
  }

  // The first check that failed after the event, or nothing.
  std::optional<std::string> Apply(const Event& event) {
    if (Failure) return Failure;
    TFrmTip& form = Form();
    const QSize bitmapBefore = Bitmap();
    const QRect panelBefore = form.PnlTip.geometry();
    const QRect imageBefore = form.ImgTip.geometry();
    const TTip tipBefore = form.GetTip();
    const bool enabledBefore = form.TmrTip.isActive();
    const std::size_t errorsBefore = Errors.size();
    QtMessages.clear();

    bool expectFailure = false;
    switch (event.What) {
      case Resize:
        form.resize(event.A, event.B);
        break;
      case HugePanel:
        // 16385 columns of any height the window can have fit in 256 MiB; with the height of a
        // widget's largest size they need more than 1 TiB, more than any 64-bit system hands out.
        {
          const QRect huge(0, 0, 16385 + event.A + 4, QWIDGETSIZE_MAX);
          expectFailure = huge != panelBefore;
          form.PnlTip.setGeometry(huge);
        }
        break;
      case Click:
        if (IsClickable()) {
          const QPoint at = InWindow(event.A, event.B);
          Toggles += TogglesAt(at);
          Press(at);
          Release(at);
        }
        break;
      case DoubleClick:
        if (IsClickable()) {
          const QPoint at = InWindow(event.A, event.B);
          Toggles += TogglesAt(at);
          Press(at);
          Release(at);
          Press(at, false);
          Release(at);
        }
        break;
      case PressReleasedOutside:
        if (IsClickable()) {
          Press(InWindow(event.A, event.B));
          Release(OutsideImage(event.B));
        }
        break;
      case FrameClick:
        if (IsClickable()) {
          const QPoint at = OnFrame(event.A, event.B);
          Toggles += TogglesAt(at);
          Press(at);
          Release(at);
        }
        break;
      case Tick:
        if (form.TmrTip.isActive()) form.TmrTipTimer();
        break;
      case Minimize:
        form.showMinimized();
        break;
      case Restore:
        form.showNormal();
        break;
      case Maximize:
        form.showMaximized();
        break;
    }
    QApplication::processEvents();

    std::ostringstream failure;
    auto fail = [&failure]() -> std::ostream& {
      return failure << (failure.tellp() > 0 ? "; " : "");
    };
    const QSize image = form.ImgTip.size();
    const std::vector<std::string> errors(Errors.begin() + errorsBefore, Errors.end());
    if (!QtMessages.empty()) fail() << "Qt printed: " << QtMessages.front();
    if (expectFailure && errors.size() != 1)
      fail() << "a bitmap too large to allocate gave " << errors.size() << " errors";
    if (!errors.empty()) {
      // Every resize of the panel tries again while the image is too large.
      if (!(IsUnallocatable(image) || IsUnallocatable(imageBefore.size())) ||
          errors.front().find("Cannot create a bitmap") != 0)
        fail() << "error: " << errors.front();
      if (Bitmap() != bitmapBefore && Bitmap() != QSize(image.width(), bitmapBefore.height()) &&
          Bitmap() != image)
        fail() << "after a failed allocation the bitmap is " << Text(Bitmap()) << ", was "
               << Text(bitmapBefore);
      Stale = true;
    } else if (Bitmap() != image && !(Stale && Bitmap() == bitmapBefore)) {
      fail() << "the bitmap is " << Text(Bitmap()) << ", the image " << Text(image);
    }
    if (Bitmap() == image) Stale = false;

    if (!IsValidTip(form.GetTip())) fail() << "the tip is not six different numbers in 1..49";
    if (form.TmrTip.isActive() != (Toggles % 2 == 0))
      fail() << "the timer is " << (form.TmrTip.isActive() ? "running" : "stopped") << " after "
             << Toggles << " toggling clicks";
    if (event.What == Tick && enabledBefore && form.GetTip().IsEmpty())
      fail() << "a tick of the running timer drew no tip";
    if (event.What == Tick && !enabledBefore && form.GetTip() != tipBefore)
      fail() << "a tick of the stopped timer changed the tip";
    if (event.What == Resize && !form.isMinimized()) {
      const QRect panel = ClientAligned(form.rect(), panelBefore);
      const QRect inside = panel.adjusted(0, 0, -panel.left(), -panel.top()).adjusted(2, 2, -2, -2);
      if (form.PnlTip.geometry() != panel)
        fail() << "the panel is " << Text(form.PnlTip.geometry()) << ", not " << Text(panel);
      else if (form.ImgTip.geometry() != ClientAligned(inside, imageBefore))
        fail() << "the image is " << Text(form.ImgTip.geometry()) << " in a panel of "
               << Text(form.PnlTip.geometry());
    }
    // Whatever came before, the bitmap holds what a whole paint of the tip at its size gives.
    const QImage& pixels = form.ImgTip.Bitmap().Image();
    if (!pixels.isNull() &&
        pixels != WholePaint(pixels.size(), form.GetRowHeight(), form.GetColWidth(), form.GetTip()))
      fail() << "the bitmap of " << Text(pixels.size()) << " differs from a whole paint";
    if (failure.tellp() > 0) Failure = failure.str();
    return Failure;
  }

 private:
  int Toggles = 0;
  bool Stale = false;
  std::optional<std::string> Failure;
  int Timestamp = 0;

  QSize Bitmap() {
    TBitmap& bitmap = Form().ImgTip.Bitmap();
    return QSize(bitmap.Width(), bitmap.Height());
  }
  static std::string Text(QSize size) {
    std::ostringstream text;
    text << size.width() << " x " << size.height();
    return text.str();
  }
  static std::string Text(QRect r) {
    std::ostringstream text;
    text << "(" << r.left() << ", " << r.top() << ", " << r.right() + 1 << ", " << r.bottom() + 1
         << ")";
    return text.str();
  }

  QWindow* Handle() { return Form().windowHandle(); }

  // A minimized or empty window offers nothing to click.
  bool IsClickable() { return !Form().isMinimized() && Form().width() > 0 && Form().height() > 0; }

  QPoint InWindow(int a, int b) {
    return QPoint(a * Form().width() / 1000, b * Form().height() / 1000);
  }

  // The part of the image that is on screen, in window coordinates.
  QRect VisibleImage() {
    const QRect panel = Form().PnlTip.geometry();
    const QRect image = Form().ImgTip.geometry().translated(panel.topLeft());
    return image & panel & Form().rect();
  }

  int TogglesAt(QPoint at) { return VisibleImage().contains(at) ? 1 : 0; }

  // A point in the window on one of the two rings of the panel's frame, where there is one.
  QPoint OnFrame(int side, int along) {
    const int ring = side / 4;
    const int width = Form().width();
    const int height = Form().height();
    const int x = along * width / 1000;
    const int y = along * height / 1000;
    switch (side % 4) {
      case 0:
        return QPoint(x, std::min(ring, height - 1));
      case 1:
        return QPoint(x, std::max(0, height - 1 - ring));
      case 2:
        return QPoint(std::min(ring, width - 1), y);
      default:
        return QPoint(std::max(0, width - 1 - ring), y);
    }
  }

  // A point outside the image's bounds, on the frame or beyond the window's edges. Where the
  // image reaches beyond the window, a release over its hidden part is still inside it.
  QPoint OutsideImage(int b) {
    const QRect panel = Form().PnlTip.geometry();
    const QRect image = Form().ImgTip.geometry().translated(panel.topLeft());
    const int beyond = 1 + b % 50;
    switch (b % 4) {
      case 0:
        return QPoint(image.left() - beyond, image.center().y());
      case 1:
        return QPoint(image.right() + beyond, image.center().y());
      case 2:
        return QPoint(image.center().x(), image.top() - beyond);
      default:
        return QPoint(image.center().x(), image.bottom() + beyond);
    }
  }

  // Mouse input as the window system delivers it. A release outside the window still reaches it
  // while the button is held; presses count as a double click only when they come within the
  // double-click time of each other.
  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    qt_handleMouseEvent(Handle(), at, Handle()->mapToGlobal(at), buttons, Qt::LeftButton, type, {},
                        Timestamp);
    QApplication::processEvents();
  }
  void Press(QPoint at, bool fresh = true) {
    Timestamp += fresh ? QTest::mouseDoubleClickInterval + 1 : 1;
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
  }
  void Release(QPoint at) {
    Timestamp += 1;
    Send(QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
};

struct Outcome {
  int Index = -1;
  std::string Message;
};

std::optional<Outcome> RunSequence(const std::vector<Event>& events) {
  Session session;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (auto failure = session.Apply(events[i])) return Outcome{int(i), *failure};
  }
  return std::nullopt;
}

// The failing sequence cut short after its failure, then without every chunk whose removal keeps
// a failure of the same kind, halving the chunks down to single events.
std::vector<Event> Shrink(std::vector<Event> events, const Outcome& outcome) {
  events.resize(outcome.Index + 1);
  const std::string kind = outcome.Message.substr(0, outcome.Message.find_first_of("0123456789"));
  auto stillFails = [&](const std::vector<Event>& candidate) {
    const auto failure = RunSequence(candidate);
    return failure && failure->Message.starts_with(kind);
  };
  for (std::size_t chunk = std::max<std::size_t>(1, events.size() / 2); chunk > 0; chunk /= 2) {
    for (std::size_t start = 0; start < events.size();) {
      std::vector<Event> candidate = events;
      candidate.erase(candidate.begin() + start,
                      candidate.begin() + std::min(events.size(), start + chunk));
      if (stillFails(candidate))
        events = candidate;
      else
        start += chunk;
    }
  }
  return events;
}

class Fuzz : public testing::Test {
 protected:
  void SetUp() override { PreviousHandler = qInstallMessageHandler(RecordQtMessage); }
  void TearDown() override { qInstallMessageHandler(PreviousHandler); }
  QtMessageHandler PreviousHandler = nullptr;
};

TEST_F(Fuzz, RandomSequencesKeepTheWindowConsistent) {
  const QStringList arguments = QCoreApplication::arguments();
  const std::uint64_t firstSeed = arguments.size() > 1 ? arguments[1].toULongLong() : 1;
  const int count = arguments.size() > 2 ? arguments[2].toInt() : 1000;
  const int length = arguments.size() > 3 ? arguments[3].toInt() : 100;
  for (std::uint64_t seed = firstSeed; seed < firstSeed + count; ++seed) {
    const std::vector<Event> events = Generate(seed, length);
    const auto failure = RunSequence(events);
    if (!failure) continue;
    const std::vector<Event> shortest = Shrink(events, *failure);
    const auto reproduced = RunSequence(shortest);
    FAIL() << "seed " << seed << ", event " << failure->Index << ": " << failure->Message
           << "\nshrunk to " << shortest.size()
           << " events, failing with: " << (reproduced ? reproduced->Message : "nothing") << "\n"
           << Describe(shortest);
  }
}

// Sequences the fuzzer found and shrank while its checks were being made right: a panel resize
// while the image is still too large fails again; a second identical huge panel is no resize; a
// maximize that lands together with a resize; a release outside the window over the hidden part
// of an image larger than the window. They run on every build.
const std::vector<Event> Reproductions[] = {
    {{HugePanel, 1, 0}, {Resize, 3, 175}},
    {{HugePanel, 1, 0}, {Tick, 0, 0}, {HugePanel, 1, 0}},
    {{Resize, 0, 891}, {HugePanel, 0, 0}, {Maximize, 0, 0}, {Resize, 2, 221}},
    {{Click, 223, 563},
     {Click, 375, 615},
     {Click, 520, 551},
     {Resize, 3, 75},
     {FrameClick, 5, 845},
     {Click, 715, 713},
     {PressReleasedOutside, 848, 549}},
};

class Reproduction : public Fuzz, public testing::WithParamInterface<std::vector<Event>> {};

TEST_P(Reproduction, Passes) {
  const auto failure = RunSequence(GetParam());
  EXPECT_FALSE(failure) << "event " << failure->Index << ": " << failure->Message;
}

INSTANTIATE_TEST_SUITE_P(Found, Reproduction, testing::ValuesIn(Reproductions));

}  // namespace
}  // namespace zahlwerk
