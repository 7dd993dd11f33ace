#include "pixels.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>
#include <stdexcept>
#include <string>

#include "arithmetic/extended.hpp"

namespace zahlwerk {
namespace {

// A signed 128-bit integer in two's complement on two 64-bit halves, with what the tracer asks of
// a number: wide enough for every product of two differences of int coordinates, and the same on
// every compiler, those without a 128-bit integer type included.
class TWide {
 public:
  constexpr TWide(long long value = 0)
      : High(value < 0 ? ~std::uint64_t{0} : 0), Low(static_cast<std::uint64_t>(value)) {}
  constexpr TWide(std::uint64_t high, std::uint64_t low) : High(high), Low(low) {}

  friend TWide operator+(TWide a, TWide b) {
    const std::uint64_t low = a.Low + b.Low;
    return {a.High + b.High + (low < a.Low ? 1 : 0), low};
  }
  friend TWide operator-(TWide a) { return TWide{~a.High, ~a.Low} + 1; }
  friend TWide operator-(TWide a, TWide b) { return a + -b; }
  // The low 128 bits of the product, which are the product whenever it fits.
  friend TWide operator*(TWide a, TWide b) {
    const wide::Pair low = wide::Multiply(a.Low, b.Low);
    return {low.High + a.High * b.Low + a.Low * b.High, low.Low};
  }
  friend std::strong_ordering operator<=>(TWide a, TWide b) {
    if (a.High != b.High)
      return static_cast<std::int64_t>(a.High) <=> static_cast<std::int64_t>(b.High);
    return a.Low <=> b.Low;
  }

  // The floor of the square root of a value from 0 up to 2^124.
  friend std::uint64_t SquareRootFloor(TWide value) {
    const double estimate =
        std::sqrt(std::ldexp(static_cast<double>(value.High), 64) + static_cast<double>(value.Low));
    // Off by a few hundred at most, for the largest values; a stroke is traced once a size.
    std::uint64_t root = static_cast<std::uint64_t>(std::min(estimate, 0x1p63));
    const auto square = [](std::uint64_t side) { return TWide{0, side} * TWide{0, side}; };
    while (square(root) > value) --root;
    while (square(root + 1) <= value) ++root;
    return root;
  }

 private:
  std::uint64_t High = 0;
  std::uint64_t Low = 0;
};

}  // namespace

void JoinRuns(std::vector<TRun>& runs) {
  std::sort(runs.begin(), runs.end(), [](const TRun& a, const TRun& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Left < b.Left;
  });
  std::size_t kept = 0;
  for (std::size_t run = 1; run < runs.size(); ++run)
    if (runs[kept].Row == runs[run].Row && runs[run].Left <= runs[kept].Right)
      runs[kept].Right = std::max(runs[kept].Right, runs[run].Right);
    else
      runs[++kept] = runs[run];
  runs.resize(std::min(runs.size(), kept + 1));
}

// Number holds every product of two differences of the stroke's ends, the bounds and the width.
template <typename Number>
void TraceWideStrokeIn(TPoint from, TPoint to, int width, const TRect& bounds,
                       const std::function<void(int y, int left, int right)>& span) {
  const Number dx = Number{to.X} - from.X;
  const Number dy = Number{to.Y} - from.Y;
  const Number lengthSquared = dx * dx + dy * dy;
  const Number widthSquared = Number{width} * width;
  // A pixel beside the segment is inside when its distance |across| / length is at most width / 2,
  // that is when 2 |across| <= sqrt(width^2 length^2), or for whole numbers when 2 |across| is at
  // most the floor of that root, which fits a Number.
  const Number acrossLimit =
      static_cast<Number>(SquareRootFloor(TWide{widthSquared} * TWide{lengthSquared}));
  // Beyond an end, a pixel is inside when its distance (ex, ey) to that end is at most width / 2.
  const auto nearEnd = [&](Number ex, Number ey) {
    return 4 * (ex * ex + ey * ey) <= widthSquared;
  };
  const auto inside = [&](Number x, Number y) {
    const Number vx = x - from.X;
    const Number vy = y - from.Y;
    const Number along = vx * dx + vy * dy;
    if (along <= 0) return nearEnd(vx, vy);
    if (along >= lengthSquared) return nearEnd(x - to.X, y - to.Y);
    const Number across = vx * dy - vy * dx;
    return 2 * (across < 0 ? -across : across) <= acrossLimit;
  };
  const TPoint upper = from.Y <= to.Y ? from : to;
  const TPoint lower = from.Y <= to.Y ? to : from;
  const long long top = std::max<long long>(bounds.Top, upper.Y - width / 2LL);
  const long long bottom = std::min<long long>(bounds.Bottom - 1LL, lower.Y + width / 2LL);
  for (long long y = top; y <= bottom; ++y) {
    // The pixel nearest to where the row crosses the segment, or beyond the segment's rows the one
    // straight below or above the nearer end, is the stroke's if the row has any; as the row's
    // pixels are one run, so is that pixel moved into the bounds if they hold any. The crossing in
    // double arithmetic may round to a neighbour of the nearest pixel, which is tried too.
    long long seed = y < upper.Y ? upper.X : lower.X;
    if (y >= upper.Y && y <= lower.Y && upper.Y != lower.Y)
      seed = std::llround(from.X + static_cast<double>(y - from.Y) *
                                       (static_cast<double>(to.X) - from.X) /
                                       (static_cast<double>(to.Y) - from.Y));
    seed = std::clamp<long long>(seed, bounds.Left, bounds.Right - 1LL);
    if (!inside(seed, y)) seed += seed > bounds.Left && inside(seed - 1, y) ? -1 : 1;
    if (seed >= bounds.Right || !inside(seed, y)) continue;
    long long left = seed;
    long long right = seed;
    while (left > bounds.Left && inside(left - 1, y)) --left;
    while (right < bounds.Right - 1 && inside(right + 1, y)) ++right;
    span(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right + 1));
  }
}

// Within 2^28 every product the tracer forms, and four times the sum of two, fits 64 bits.
void TraceWideStroke(TPoint from, TPoint to, int width, const TRect& bounds,
                     const std::function<void(int y, int left, int right)>& span) {
  if (width > MaxPenWidth)
    throw std::invalid_argument("a pen " + std::to_string(width) + " pixels wide");
  width = std::max(width, 1);
  if (bounds.Left >= bounds.Right || bounds.Top >= bounds.Bottom) return;
  const auto small = [](int value) { return value > -MaxPenWidth && value < MaxPenWidth; };
  if (small(from.X) && small(from.Y) && small(to.X) && small(to.Y) && small(bounds.Left) &&
      small(bounds.Top) && small(bounds.Right) && small(bounds.Bottom) && small(width))
    TraceWideStrokeIn<std::int64_t>(from, to, width, bounds, span);
  else
    TraceWideStrokeIn<TWide>(from, to, width, bounds, span);
}

// A number's runs are sorted and the runs of its two strokes joined where they meet, so that every
// pixel of a cross is in one run.
TCrossPixels::TCrossPixels(const TPixelBuffer& buffer, const TCrosses& crosses, int penWidth)
    : SavedWidth(buffer.Width), SavedHeight(buffer.Height) {
  const TRect bounds{0, 0, buffer.Width, buffer.Height};
  std::vector<TRun> cross;
  for (int number = FirstNumber; number <= LastNumber; ++number) {
    cross.clear();
    for (const TStroke& stroke : crosses[number - 1])
      TraceWideStroke(stroke.From, stroke.To, penWidth, bounds, [&](int y, int left, int right) {
        cross.push_back({y, left, right});
      });
    JoinRuns(cross);
    FirstPixel[number - 1] = Pixels.size();
    for (const TRun& run : cross)
      Pixels.insert(Pixels.end(), buffer.Row(run.Row) + run.Left, buffer.Row(run.Row) + run.Right);
    SavedRuns.insert(SavedRuns.end(), cross.begin(), cross.end());
    First[number] = SavedRuns.size();
  }
}

template <typename Visit>
void TCrossPixels::ForEachRun(const TPixelBuffer& buffer, int number, Visit visit) const {
  const std::span<const TRun> runs = Runs(number);
  if (buffer.Width != SavedWidth || buffer.Height != SavedHeight)
    throw std::invalid_argument("a buffer of " + std::to_string(buffer.Width) + " x " +
                                std::to_string(buffer.Height) + " pixels, the crosses saved at " +
                                std::to_string(SavedWidth) + " x " + std::to_string(SavedHeight));
  const std::uint32_t* saved = Pixels.data() + FirstPixel[static_cast<std::size_t>(number - 1)];
  for (const TRun& run : runs) {
    visit(buffer.Row(run.Row), run, saved);
    saved += run.Right - run.Left;
  }
}

std::span<const TRun> TCrossPixels::Runs(int number) const {
  if (number < FirstNumber || number > LastNumber)
    throw std::invalid_argument("no cross for the number " + std::to_string(number));
  const auto index = static_cast<std::size_t>(number);
  return std::span<const TRun>(SavedRuns).subspan(First[index - 1],
                                                  First[index] - First[index - 1]);
}

void TCrossPixels::Restore(const TPixelBuffer& buffer, int number) const {
  ForEachRun(buffer, number, [](std::uint32_t* row, const TRun& run, const std::uint32_t* saved) {
    std::copy(saved, saved + (run.Right - run.Left), row + run.Left);
  });
}

void TCrossPixels::Fill(const TPixelBuffer& buffer, int number, TColor color) const {
  const std::uint32_t pixel = PixelOf(color);
  ForEachRun(buffer, number, [&](std::uint32_t* row, const TRun& run, const std::uint32_t*) {
    std::fill(row + run.Left, row + run.Right, pixel);
  });
}

std::vector<TRun> TCrossPixels::Runs(std::span<const int> numbers) const {
  std::vector<TRun> runs;
  for (const int number : numbers) {
    const std::span<const TRun> cross = Runs(number);
    runs.insert(runs.end(), cross.begin(), cross.end());
  }
  return runs;
}

// A row's first run belongs to the stroke on the left, its last to the one on the right.
std::vector<TRun> TCrossPixels::Bands(std::span<const int> numbers, int bandHeight) const {
  if (bandHeight < 1)
    throw std::invalid_argument("bands of " + std::to_string(bandHeight) + " rows");
  std::vector<TRun> bands;
  const auto widen = [](TRun& span, const TRun& run) {
    span.Left = std::min(span.Left, run.Left);
    span.Right = std::max(span.Right, run.Right);
  };
  for (const int number : numbers) {
    const std::span<const TRun> runs = Runs(number);
    for (std::size_t first = 0, end = 0; first < runs.size(); first = end) {
      const int band = runs[first].Row / bandHeight;
      TRun left{band, runs[first].Left, runs[first].Right};
      TRun right{band, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
      for (end = first; end < runs.size() && runs[end].Row / bandHeight == band; ++end) {
        if (runs[end - (end > first ? 1 : 0)].Row != runs[end].Row) widen(left, runs[end]);
        if (end + 1 == runs.size() || runs[end + 1].Row != runs[end].Row) widen(right, runs[end]);
      }
      bands.insert(bands.end(), {left, right});
    }
  }
  JoinRuns(bands);
  return bands;
}

void CopyRuns(const TPixelBuffer& from, const TPixelBuffer& to, std::span<const TRun> runs) {
  if (from.Width != to.Width || from.Height != to.Height)
    throw std::invalid_argument("a copy between buffers of two sizes");
  for (const TRun& run : runs)
    std::copy(from.Row(run.Row) + run.Left, from.Row(run.Row) + run.Right,
              to.Row(run.Row) + run.Left);
}

}  // namespace zahlwerk
