// The main window on Qt's offscreen platform, driven without a display.
//
//   zahlwerk-soak [soak] [TICKS]   TICKS ticks (50,000) through the tick handler; the resident
//                                  memory at tick 5,000 and at the end, and whether it grew by
//                                  more than 1 MiB in between (exit code 1 if it did)
//   zahlwerk-soak cadence [TICKS]  the real timer for TICKS intervals (200): the median and the
//                                  99th percentile of the time between two tips
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/controls/application.hpp"
#include "window/Tip649.hpp"

namespace {

using namespace zahlwerk;

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int Soak(TFrmTip& form, int ticks) {
  constexpr int Settled = 5000;
  long settled = 0;
  for (int tick = 1; tick <= ticks; ++tick) {
    form.TmrTipTimer();
    QApplication::processEvents();
    if (tick == Settled) settled = ResidentKiB();
  }
  const long end = ResidentKiB();
  const long growth = end - settled;
  std::printf(
      "resident at tick %d: %ld KiB\nresident at tick %d: %ld KiB\ngrowth: %ld KiB (limit 1024 "
      "KiB)\n",
      Settled, settled, ticks, end, growth);
  return growth <= 1024 ? 0 : 1;
}

int Cadence(TFrmTip& form, int intervals) {
  using Clock = std::chrono::steady_clock;
  std::vector<Clock::time_point> tips;
  QEventLoop loop;
  QObject::connect(&form.TmrTip, &QTimer::timeout, [&] {
    tips.push_back(Clock::now());
    if (int(tips.size()) > intervals) loop.quit();
  });
  loop.exec();
  std::vector<double> gaps;
  for (std::size_t i = 1; i < tips.size(); ++i)
    gaps.push_back(std::chrono::duration<double, std::milli>(tips[i] - tips[i - 1]).count());
  if (gaps.empty()) return 1;
  std::sort(gaps.begin(), gaps.end());
  auto percentile = [&](double p) {
    return gaps[std::min(gaps.size() - 1, std::size_t(p * double(gaps.size() - 1) + 0.5))];
  };
  std::printf(
      "intervals: %zu\nmedian: %.2f ms\n99th percentile: %.2f ms\nmin: %.2f ms\nmax: %.2f ms\n",
      gaps.size(), percentile(0.5), percentile(0.99), gaps.front(), gaps.back());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string mode = argc > 1 ? argv[1] : "soak";
  const int count = argc > 2 ? std::stoi(argv[2]) : (mode == "cadence" ? 200 : 50000);
  TApplication application(argc, argv);
  TFrmTip form;
  form.show();
  if (!QTest::qWaitFor([&] { return form.TmrTip.isActive(); })) {
    std::fprintf(stderr, "the window was not painted\n");
    return 1;
  }
  return mode == "cadence" ? Cadence(form, count) : Soak(form, count);
}
