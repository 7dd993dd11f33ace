#include "pixels.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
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
  constexpr TWide(std::int64_t value = 0)
      : High(value < 0 ? ~std::uint64_t{0} : 0), Low(static_cast<std::uint64_t>(value)) {}
  static constexpr TWide Halves(std::uint64_t high, std::uint64_t low) {
    TWide wide;
    wide.High = high;
    wide.Low = low;
    return wide;
  }

  explicit operator int() const { return static_cast<int>(static_cast<std::int64_t>(Low)); }
  explicit operator std::int64_t() const { return static_cast<std::int64_t>(Low); }
  bool Negative() const { return (High >> 63) != 0; }

  friend TWide operator+(TWide a, TWide b) {
    const std::uint64_t low = a.Low + b.Low;
    return Halves(a.High + b.High + (low < a.Low ? 1 : 0), low);
  }
  friend TWide operator-(TWide a) { return Halves(~a.High, ~a.Low) + 1; }
  friend TWide operator-(TWide a, TWide b) { return a + -b; }
  // The low 128 bits of the product, which are the product whenever it fits.
  friend TWide operator*(TWide a, TWide b) {
    const wide::Pair low = wide::Multiply(a.Low, b.Low);
    return Halves(low.High + a.High * b.Low + a.Low * b.High, low.Low);
  }
  // Truncated towards 0, as the built-in division; needs a divisor and a quotient within 64 bits.
  friend TWide operator/(TWide a, TWide b) { return Divided(a, b, true); }
  friend TWide operator%(TWide a, TWide b) { return Divided(a, b, false); }
  TWide& operator+=(TWide b) { return *this = *this + b; }
  TWide& operator++() { return *this += 1; }
  TWide& operator--() { return *this += -1; }

  friend bool operator==(TWide, TWide) = default;
  friend std::strong_ordering operator<=>(TWide a, TWide b) {
    if (a.High != b.High)
      return static_cast<std::int64_t>(a.High) <=> static_cast<std::int64_t>(b.High);
    return a.Low <=> b.Low;
  }

  // The floor of the square root of a value from 0 up to 2^124.
  friend TWide SquareRootFloor(TWide value) {
    const double estimate =
        std::sqrt(std::ldexp(static_cast<double>(value.High), 64) + static_cast<double>(value.Low));
    std::uint64_t root = static_cast<std::uint64_t>(std::min(estimate, 0x1p63));
    if (root > 0) {
      const std::uint64_t quotient = wide::Divide({value.High, value.Low}, root).Quotient;
      root = root / 2 + quotient / 2 + (root & quotient & 1);
    }
    const auto square = [](std::uint64_t side) { return Halves(0, side) * Halves(0, side); };
    while (square(root) > value) --root;
    while (square(root + 1) <= value) ++root;
    return Halves(0, root);
  }

 private:
  std::uint64_t High = 0;
  std::uint64_t Low = 0;

  static TWide Divided(TWide a, TWide b, bool quotient) {
    const TWide dividend = a.Negative() ? -a : a;
    const TWide divisor = b.Negative() ? -b : b;
    const wide::QuotientRemainder result = wide::Divide({dividend.High, dividend.Low}, divisor.Low);
    const TWide magnitude = Halves(0, quotient ? result.Quotient : result.Remainder);
    return a.Negative() != (quotient && b.Negative()) ? -magnitude : magnitude;
  }
};

// The nearest whole number to numerator / denominator, a half away from 0; denominator is not 0.
template <typename Number>
Number RoundedQuotient(Number numerator, Number denominator) {
  Number quotient = numerator / denominator;
  const Number remainder = numerator % denominator;
  const Number twice = 2 * (remainder < 0 ? -remainder : remainder);
  if (twice >= (denominator < 0 ? -denominator : denominator))
    quotient += (numerator < 0) == (denominator < 0) ? 1 : -1;
  return quotient;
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
  // most the floor of that root.
  const Number acrossLimit = static_cast<Number>(
      static_cast<std::int64_t>(SquareRootFloor(TWide{widthSquared} * TWide{lengthSquared})));
  const auto inside = [&](Number x, Number y) {
    const Number vx = x - from.X;
    const Number vy = y - from.Y;
    const Number along = vx * dx + vy * dy;
    if (along <= 0) return 4 * (vx * vx + vy * vy) <= widthSquared;
    if (along >= lengthSquared) {
      const Number wx = x - to.X;
      const Number wy = y - to.Y;
      return 4 * (wx * wx + wy * wy) <= widthSquared;
    }
    const Number across = vx * dy - vy * dx;
    return 2 * (across < 0 ? -across : across) <= acrossLimit;
  };
  const TPoint upper = from.Y <= to.Y ? from : to;
  const TPoint lower = from.Y <= to.Y ? to : from;
  const Number reach = width / 2;
  const Number top = std::max<Number>(bounds.Top, upper.Y - reach);
  const Number bottom = std::min<Number>(bounds.Bottom - 1, lower.Y + reach);
  for (Number y = top; y <= bottom; ++y) {
    // Where the row crosses the segment, or beyond the segment's rows straight below or above the
    // nearer end, lies a pixel of the stroke if the row has any. The row's pixels are one run, so
    // the seed moved into the bounds is inside if the bounds hold any of them.
    Number seed = y < upper.Y ? upper.X : lower.X;
    if (y >= upper.Y && y <= lower.Y && dy != 0)
      seed = from.X + RoundedQuotient((y - from.Y) * dx, dy);
    seed = std::clamp<Number>(seed, bounds.Left, bounds.Right - 1);
    if (!inside(seed, y)) continue;
    Number left = seed;
    Number right = seed;
    while (left > bounds.Left && inside(left - 1, y)) --left;
    while (right < bounds.Right - 1 && inside(right + 1, y)) ++right;
    span(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right + 1));
  }
}

}  // namespace

void JoinRuns(std::vector<TRun>& runs) {
  if (runs.empty()) return;
  std::sort(runs.begin(), runs.end(), [](const TRun& a, const TRun& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Left < b.Left;
  });
  auto kept = runs.begin();
  for (auto run = kept + 1; run != runs.end(); ++run) {
    if (kept->Row == run->Row && run->Left <= kept->Right)
      kept->Right = std::max(kept->Right, run->Right);
    else
      *++kept = *run;
  }
  runs.erase(kept + 1, runs.end());
}

// Within 2^28 every such product, and four times the sum of two, fits 64 bits.
void TraceWideStroke(TPoint from, TPoint to, int width, const TRect& bounds,
                     const std::function<void(int y, int left, int right)>& span) {
  if (width > MaxPenWidth)
    throw std::invalid_argument("a pen " + std::to_string(width) + " pixels wide");
  width = std::max(width, 1);
  if (bounds.Left >= bounds.Right || bounds.Top >= bounds.Bottom) return;
  constexpr int Small = 1 << 28;
  const auto small = [](int value) { return value > -Small && value < Small; };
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
      TraceWideStroke(stroke.From, stroke.To, penWidth, bounds,
                      [&](int y, int left, int right) { cross.push_back({y, left, right}); });
    JoinRuns(cross);
    FirstPixel[number - 1] = Pixels.size();
    for (const TRun& run : cross)
      Pixels.insert(Pixels.end(), buffer.Row(run.Row) + run.Left, buffer.Row(run.Row) + run.Right);
    SavedRuns.insert(SavedRuns.end(), cross.begin(), cross.end());
    First[number] = SavedRuns.size();
  }
}

void TCrossPixels::Check(const TPixelBuffer& buffer) const {
  if (buffer.Width != SavedWidth || buffer.Height != SavedHeight)
    throw std::invalid_argument("a buffer of " + std::to_string(buffer.Width) + " x " +
                                std::to_string(buffer.Height) + " pixels, the crosses saved at " +
                                std::to_string(SavedWidth) + " x " + std::to_string(SavedHeight));
}

template <typename Visit>
void TCrossPixels::ForEachRun(const TPixelBuffer& buffer, int number, Visit visit) const {
  const std::span<const TRun> runs = Runs(number);
  Check(buffer);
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
  JoinRuns(runs);
  return runs;
}

void CopyRuns(const TPixelBuffer& from, const TPixelBuffer& to, std::span<const TRun> runs) {
  if (from.Width != to.Width || from.Height != to.Height)
    throw std::invalid_argument("a copy between buffers of two sizes");
  for (const TRun& run : runs)
    std::copy(from.Row(run.Row) + run.Left, from.Row(run.Row) + run.Right,
              to.Row(run.Row) + run.Left);
}

}  // namespace zahlwerk
