// The ticket paint against the cheapest full-surface write, a white fill of an image of the same
// size, at three surface sizes. After the table it prints each paint's cost as a multiple of the
// fill of the same size measured in the same run; with repetitions, the multiple of the medians.
// The two are also taken in turns, a paint and then a fill, so that both meet the same state of
// the memory. Beside them, the geometry of one whole ticket on its own, up to the largest surface.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "geometry/geometry.hpp"
#include "painting/painting.hpp"
#include "platform/graphics/bitmap.hpp"
#include "support/offscreen.hpp"

namespace {

using namespace zahlwerk;

const TTip BenchTip{{7, 13, 22, 31, 40, 49}};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void BM_Paint(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  TBitmap bitmap;
  bitmap.SetWidth(width);
  bitmap.SetHeight(height);
  const TCellMetrics metrics = CellMetrics(width, height);
  for (auto _ : state) {
    PaintTicket(bitmap.Canvas(), width, height, metrics.RowHeight, metrics.ColWidth, BenchTip);
    benchmark::DoNotOptimize(bitmap.Image().constBits());
  }
}

void BM_Fill(benchmark::State& state) {
  QImage image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// A paint and then a fill, each on a surface of its own, over and over: each of them starts where
// the other has just pushed its own pixels out of the caches, as in a program that paints between
// other work, and a change in the memory's speed while they run reaches both alike. The counters
// are the medians of the single paints and fills and the one over the other.
void BM_PaintAndFillInTurns(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  TBitmap bitmap;
  bitmap.SetWidth(width);
  bitmap.SetHeight(height);
  QImage image(width, height, QImage::Format_RGB32);
  const TCellMetrics metrics = CellMetrics(width, height);
  std::vector<double> paints;
  std::vector<double> fills;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    PaintTicket(bitmap.Canvas(), width, height, metrics.RowHeight, metrics.ColWidth, BenchTip);
    benchmark::DoNotOptimize(bitmap.Image().constBits());
    const Clock::time_point painted = Clock::now();
    image.fill(Qt::white);
    benchmark::DoNotOptimize(image.constBits());
    const Clock::time_point filled = Clock::now();
    paints.push_back(std::chrono::duration<double, std::micro>(painted - start).count());
    fills.push_back(std::chrono::duration<double, std::micro>(filled - painted).count());
  }
  const double paint = Median(paints);
  const double fill = Median(fills);
  state.counters["paint_us"] = paint;
  state.counters["fill_us"] = fill;
  state.counters["paint/fill"] = fill > 0 ? paint / fill : 0;
}

// All the geometry one paint asks for: the cell metrics, the 49 cell boxes, the 49 label anchors
// (for labels of a typical size) and the 6 crosses.
void BM_TicketGeometry(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const int textHeight = height * 6 / 70 + 1;
  const int digitWidth = std::min(width, height) * 3 / 70 + 1;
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
      for (const TStroke& stroke : geometry.Cross(BenchTip[slot]))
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

BENCHMARK(BM_Paint)->Apply(Sizes);
BENCHMARK(BM_Fill)->Apply(Sizes);
BENCHMARK(BM_PaintAndFillInTurns)->Apply(Sizes);
BENCHMARK(BM_TicketGeometry)
    ->Apply(Sizes)
    ->Args({32767, 32767})
    ->Args({28955, 105})
    ->Unit(benchmark::kNanosecond);

// The console table, then per size the paint's time over the fill's, from their own runs and
// taken in turns. With repetitions the medians stand for the single runs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const auto turns = run.counters.find("paint/fill");
      const double value =
          turns != run.counters.end() ? turns->second.value : run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Iteration)
        Singles[run.run_name.args][run.run_name.function_name] = value;
      else if (run.aggregate_name == "median")
        Medians[run.run_name.args][run.run_name.function_name] = value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto& chosen = Medians.empty() ? Singles : Medians;
    for (const auto& [size, values] : chosen) {
      const auto paint = values.find("BM_Paint");
      const auto fill = values.find("BM_Fill");
      if (paint != values.end() && fill != values.end() && fill->second > 0)
        std::printf("paint / fill at %s: %.2f\n", size.c_str(), paint->second / fill->second);
      if (const auto turns = values.find("BM_PaintAndFillInTurns"); turns != values.end())
        std::printf("paint / fill in turns at %s: %.2f\n", size.c_str(), turns->second);
    }
  }

 private:
  using Times = std::map<std::string, std::map<std::string, double>>;
  Times Singles;
  Times Medians;
};

}  // namespace

int main(int argc, char** argv) {
  zahlwerk::UseOffscreenPlatformUnlessChosen();
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
