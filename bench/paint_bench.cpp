// The ticket paint against the cheapest full-surface write, a white fill of an image of the same
// size, at three surface sizes. After the table it prints each paint's cost as a multiple of the
// fill of the same size measured in the same run; with repetitions, the multiple of the medians.
// Beside them, the geometry of one whole ticket on its own, up to the largest surface.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "geometry/geometry.hpp"
#include "painting/painting.hpp"
#include "platform/graphics/bitmap.hpp"
#include "support/offscreen.hpp"

namespace {

using namespace zahlwerk;

const TTip BenchTip{{7, 13, 22, 31, 40, 49}};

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
BENCHMARK(BM_TicketGeometry)
    ->Apply(Sizes)
    ->Args({32767, 32767})
    ->Args({28955, 105})
    ->Unit(benchmark::kNanosecond);

// The console table, then one line per size: the paint's time over the fill's. With repetitions
// the medians stand for the single runs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Iteration)
        Singles[run.run_name.args][run.run_name.function_name] = run.GetAdjustedRealTime();
      else if (run.aggregate_name == "median")
        Medians[run.run_name.args][run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto& chosen = Medians.empty() ? Singles : Medians;
    for (const auto& [size, times] : chosen) {
      const auto paint = times.find("BM_Paint");
      const auto fill = times.find("BM_Fill");
      if (paint == times.end() || fill == times.end() || fill->second <= 0) continue;
      std::printf("paint / fill at %s: %.2f\n", size.c_str(), paint->second / fill->second);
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
