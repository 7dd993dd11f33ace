// The ticket paint against the cheapest full-surface write, a white fill of an image of the same
// size, at three surface sizes. After the table it prints each paint's cost as a multiple of the
// fill of the same size measured in the same run; with repetitions, the multiple of the medians.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "geometry/geometry.hpp"
#include "model/arithmetic.hpp"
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

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"width", "height"});
  benchmark->Args({236, 236})->Args({1920, 1080})->Args({3840, 2160});
  benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Paint)->Apply(Sizes);
BENCHMARK(BM_Fill)->Apply(Sizes);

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
  EnsureArithmeticMode();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
