// The ticket paint on the bitmap at the usual surface sizes, as the window does it: a whole paint,
// the ticket with the empty tip painted, its pixels under every cross saved and the tip's crosses
// set; and the pixel work of a tick, the saved pixels given back under the crosses that go, the
// next tip's crosses set and the runs that changed; each on its own and the two in turns.
// Then a tick as the program pays for it, on the offscreen platform: the real window's tick
// handler, Qt's paint of the region that changed, the paint event's writing of it into the
// backing store and the backing store's flush; beside the floor of a widget that updates twelve
// 16 x 16 squares a tick (rects_widget.hpp) at the same size.
// The tips come from the program's draw with a fixed seed. Beside them, the geometry of one whole
// ticket on its own, up to the largest surface. Google Benchmark's own reporters print the figures,
// so --benchmark_format and --benchmark_out work as everywhere, and colours go only to a terminal.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "geometry/geometry.hpp"
#include "model/tip.hpp"
#include "painting/changed_parts.hpp"
#include "painting/painting.hpp"
#include "platform/controls/application.hpp"
#include "platform/graphics/bitmap.hpp"
#include "rects_widget.hpp"
#include "window/Tip649.hpp"

namespace {

using namespace zahlwerk;

// The first `count` tips of a run seeded with 1.
std::vector<TTip> Tips(int count) {
  TRandom random;
  random.Seed(1);
  std::vector<TTip> tips(count);
  TTip tip;
  for (TTip& each : tips) {
    DrawTip(tip, random);
    each = tip;
  }
  return tips;
}

struct Surface {
  TTicketLayout Layout;
  TBitmap Bitmap;
  TCrossPixels Crosses;

  explicit Surface(const benchmark::State& state)
      : Layout(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))) {
    Bitmap.SetSize(Layout.Width, Layout.Height);
  }

  void PaintWhole(const TTip& tip) {
    PaintTicket(Bitmap.Canvas(), Layout, TTip{});
    Crosses = TCrossPixels(Bitmap.Pixels(), Layout.Crosses, CrossPenWidth);
    ChangeCrosses(Crosses, Bitmap.Pixels(), TTip{}, tip);
  }

  void Tick(const TTip& before, const TTip& after) {
    ChangeCrosses(Crosses, Bitmap.Pixels(), before, after);
    benchmark::DoNotOptimize(Crosses.Runs(ChangedNumbers(before, after)));
  }
};

void BM_WholePaint(benchmark::State& state) {
  Surface surface(state);
  const std::vector<TTip> tips = Tips(64);
  std::size_t next = 0;
  for (auto _ : state) {
    surface.PaintWhole(tips[next]);
    next = (next + 1) % tips.size();
  }
}

// The pixel work of a tick alone, before Qt's part: the saved pixels given back under the crosses
// that go and the new crosses, over the picture of the tip before, and the runs that changed.
void BM_TickRepaint(benchmark::State& state) {
  Surface surface(state);
  const std::vector<TTip> tips = Tips(64);
  surface.PaintWhole(tips.back());
  std::size_t next = 0;
  for (auto _ : state) {
    const TTip& before = tips[(next + tips.size() - 1) % tips.size()];
    surface.Tick(before, tips[next]);
    next = (next + 1) % tips.size();
  }
}

// Shows `window` with a client area of the benchmark's size and waits for its first paint.
bool Shown(QWidget& window, const benchmark::State& state) {
  window.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  window.show();
  return QTest::qWaitForWindowExposed(&window);
}

// The paints that came of each tick; 1 when every tick was painted on its own.
void CountPaints(benchmark::State& state, int paints) {
  state.counters["paints/tick"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}

void BM_ProgramTick(benchmark::State& state) {
  TFrmTip form;
  int paints = 0;
  QObject::connect(&form.ImgTip, &TImage::Painted, [&] { ++paints; });
  if (!Shown(form, state) || !QTest::qWaitFor([&] { return form.TmrTip.isActive(); }))
    return state.SkipWithError("the window was not painted");
  form.TmrTip.stop();
  paints = 0;
  for (auto _ : state) {
    form.TmrTipTimer();
    QApplication::processEvents();
  }
  CountPaints(state, paints);
}

void BM_FloorTick(benchmark::State& state) {
  struct TCounted final : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      Paints += event->type() == QEvent::Paint ? 1 : 0;
      return false;
    }
  } counted;
  TRectsWidget floor;
  floor.installEventFilter(&counted);
  if (!Shown(floor, state)) return state.SkipWithError("the widget was not painted");
  QApplication::processEvents();
  counted.Paints = 0;
  for (auto _ : state) {
    floor.Tick();
    QApplication::processEvents();
  }
  CountPaints(state, counted.Paints);
}

double Median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// A tick and a whole paint in turns on one surface, so that a change in the machine's
// load while they run reaches both alike; the counters are the medians of each and their ratio.
void BM_TickAgainstWholePaint(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Surface surface(state);
  const std::vector<TTip> tips = Tips(64);
  surface.PaintWhole(tips.back());
  std::vector<double> ticks;
  std::vector<double> wholes;
  std::size_t next = 0;
  for (auto _ : state) {
    const TTip& before = tips[(next + tips.size() - 1) % tips.size()];
    const Clock::time_point start = Clock::now();
    surface.Tick(before, tips[next]);
    const Clock::time_point ticked = Clock::now();
    surface.PaintWhole(tips[next]);
    const Clock::time_point painted = Clock::now();
    ticks.push_back(std::chrono::duration<double, std::micro>(ticked - start).count());
    wholes.push_back(std::chrono::duration<double, std::micro>(painted - ticked).count());
    next = (next + 1) % tips.size();
  }
  const double tick = Median(ticks);
  const double whole = Median(wholes);
  state.counters["tick_us"] = tick;
  state.counters["whole_us"] = whole;
  state.counters["tick/whole"] = tick / whole;
}

// All the geometry one paint asks for: the cell metrics, the 49 cell boxes, the 49 label anchors
// (for labels of a typical size) and the 6 crosses.
void BM_TicketGeometry(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const int textHeight = height * 6 / 70 + 1;
  const int digitWidth = std::min(width, height) * 3 / 70 + 1;
  const TTip tip = Tips(1).front();
  for (auto _ : state) {
    benchmark::DoNotOptimize(width);
    benchmark::DoNotOptimize(height);
    const TTicketGeometry geometry(CellMetrics(width, height));
    int sum = 0;
    for (int row = 0; row < GridSize; ++row) {
      for (int col = 0; col < GridSize; ++col) {
        const TRect box = geometry.CellBox(row, col);
        const int textWidth = NumberAt(row, col) < 10 ? digitWidth : 2 * digitWidth;
        const TPoint anchor = geometry.LabelAnchor(row, col, textWidth, textHeight);
        sum += box.Left + box.Top + box.Right + box.Bottom + anchor.X + anchor.Y;
      }
    }
    for (int slot = 1; slot <= 6; ++slot) {
      for (const TStroke& stroke : geometry.Cross(tip[slot]))
        sum += stroke.From.X + stroke.From.Y + stroke.To.X + stroke.To.Y;
    }
    benchmark::DoNotOptimize(sum);
  }
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"width", "height"});
  benchmark->Args({236, 236})->Args({1920, 1080})->Args({3840, 2160});
  benchmark->Unit(benchmark::kMicrosecond);
}

// A window forced to the largest size Qt's X11 windows take; its picture is a gigabyte.
void HugeSize(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"width", "height"})->Args({16000, 16000})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WholePaint)->Apply(Sizes);
BENCHMARK(BM_TickRepaint)->Apply(Sizes);
BENCHMARK(BM_TickAgainstWholePaint)->Apply(Sizes);
BENCHMARK(BM_ProgramTick)->Apply(Sizes)->Args({7680, 4320});
BENCHMARK(BM_FloorTick)->Apply(Sizes)->Args({7680, 4320});
BENCHMARK(BM_WholePaint)->Apply(HugeSize);
BENCHMARK(BM_TickRepaint)->Apply(HugeSize);
BENCHMARK(BM_TicketGeometry)
    ->Apply(Sizes)
    ->Args({32767, 32767})
    ->Args({28955, 105})
    ->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
