// The program's extended arithmetic against the x87 unit itself: random operations of the kinds
// the program uses, many of them at or near ties, and the geometry and the label font's fitting
// over every extent of an axis against the long double versions in x87_reference.hpp.
#include <fpu_control.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "geometry/geometry.hpp"
#include "geometry/x87_reference.hpp"
#include "arithmetic/extended.hpp"

namespace zahlwerk {
namespace {

// The exponent field of an 80-bit long double holds the power of two of the leading bit plus this
// bias.
constexpr int LongDoubleBias = 16383;

// Extended's value is Mantissa x 2^Exponent with bit 63 set unless it is zero, so the leading bit
// stands for 2^(Exponent + 63). One is 2^63 x 2^-63, and its field is 16383. The exponent is not
// range-checked here: the operands must stay within the normal range.
long double ToLongDouble(const Extended& value) {
  // Zero has no leading bit, so the exponent formula does not apply to it; its sign is kept.
  if (value.IsZero()) return value.Negative ? -0.0L : 0.0L;
  const auto signAndExponent = static_cast<std::uint16_t>((value.Negative ? 0x8000 : 0) |
                                                          (value.Exponent + 63 + LongDoubleBias));
  // The value fills 10 bytes, but the type is larger; the padding is zeroed. The mantissa comes
  // first because x86 is little-endian.
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &value.Mantissa, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

// The same 80 bits, as the program's type; a non-zero value must come out normalised.
Extended FromLongDouble(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  std::uint16_t signAndExponent = 0;
  Extended result;
  std::memcpy(&result.Mantissa, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  result.Negative = (signAndExponent & 0x8000) != 0;
  // A zero keeps the default exponent instead of one computed from the field, because Identical
  // compares exponents too.
  if (result.Mantissa != 0) result.Exponent = (signAndExponent & 0x7FFF) - LongDoubleBias - 63;
  return result;
}

// Stricter than numeric equality: +0 and -0 differ, so a wrong sign of zero counts as a mismatch.
bool Identical(const Extended& a, const Extended& b) {
  return a.Mantissa == b.Mantissa && a.Exponent == b.Exponent && a.Negative == b.Negative;
}

// One reads "+0x8000000000000000 x 2^-63"; the switch back to decimal keeps the exponent out of
// hexadecimal.
std::string Describe(const Extended& value) {
  std::ostringstream text;
  text << (value.Negative ? "-" : "+") << std::hex << "0x" << value.Mantissa << std::dec << " x 2^"
       << value.Exponent;
  return text.str();
}

// Collects mismatches from many threads: how many, and the first few described.
class Mismatches {
 public:
  void Add(const std::string& what) {
    // fetch_add returns the count before this call, so the first five callers go on to the lock
    // and later ones are only counted.
    if (Count.fetch_add(1) >= 5) return;
    const std::lock_guard lock(Guard);
    Examples += what + "\n";
  }
  std::uint64_t Total() const { return Count.load(); }
  // Hands out the string without the lock, so it may be read only once the workers have been
  // joined.
  const std::string& Described() const { return Examples; }

 private:
  std::atomic<std::uint64_t> Count{0};
  std::mutex Guard;
  std::string Examples;
};

// Runs `work(begin, end)` over [0, count) split between the processor's threads.
void InParallel(std::uint64_t count,
                const std::function<void(std::uint64_t, std::uint64_t)>& work) {
  // hardware_concurrency may return 0 when the number is unknown.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  // Neighbouring ranges share their bound, so nothing is skipped or done twice: 10 items on 4
  // threads split at 0, 2, 5, 7 and 10. The product count x threads must fit in 64 bits.
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back(work, count * t / threads, count * (t + 1) / threads);
  // The callers' lambdas refer to their local variables, so no worker may outlive this call.
  for (auto& worker : workers) worker.join();
}

// Operands like the program's: small integers, doubles (cell metrics among them), and extended
// values with any number of significant bits, so that sums and products often land exactly on a
// tie or one unit beside it.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : Random(seed) {}

  Extended Next() {
    switch (Random() % 4) {
      case 0:
        return Extended(static_cast<int>(Random() % 65536) - 32768);
      case 1: {
        // Formed as a metric is, by multiplying with the rounded 1/7 and then rounding to double.
        const int extent = static_cast<int>(Random() % 32768);
        return Extended((extent * (Extended(1) / Extended(7))).ToDouble());
      }
      case 2: {
        // The shift leaves 53 bits, which a double holds exactly, so the conversion adds no
        // rounding of its own.
        const double value = std::ldexp(static_cast<double>(Random() >> 11), Exponent(60) - 53);
        return Extended(Random() % 2 ? -value : value);
      }
      default: {
        Extended value;
        // Clears 0 to 63 of the low bits but never the top one, so the value stays normalised with
        // between 1 and 64 bits in use.
        value.Mantissa =
            (Random() | Extended::TopBit) & ~((std::uint64_t{1} << (Random() % 64)) - 1);
        value.Exponent = Exponent(60) - 63;
        value.Negative = Random() % 2 != 0;
        return value;
      }
    }
  }

  // A second operand whose lowest bits fall around the first one's last place or half of it.
  Extended Beside(const Extended& first) {
    // Half of the pairs are unrelated; the others have their distance set below.
    if (Random() % 2) return Next();
    Extended value = Next();
    // A zero must keep its exponent, and a zero first operand has no last place to aim at.
    if (value.IsZero() || first.IsZero()) return value;
    // Lowering the exponent by 64 puts the value between half a unit and one unit of the first
    // operand's last place; by 65, between a quarter and a half. Up to 129 it also reaches values
    // that matter only for rounding.
    value.Exponent = first.Exponent - static_cast<int>(Random() % 130);
    return value;
  }

  std::uint64_t operator()() { return Random(); }

 private:
  // Uniform over -spread to spread, both included. The small spread keeps Next's values far from
  // the limits of double, so narrowing them meets neither overflow nor subnormals.
  int Exponent(int spread) { return static_cast<int>(Random() % (2 * spread + 1)) - spread; }

  std::mt19937_64 Random;
};

TEST(X87, TheUnitIsInItsDefaultModeForTheReference) {
  fpu_control_t control = 0;
  _FPU_GETCW(control);
  // _FPU_RC_ZERO has both rounding bits set, so the mask covers the whole rounding field; rounding
  // to nearest leaves both clear.
  EXPECT_EQ(control & (_FPU_EXTENDED | _FPU_RC_ZERO), _FPU_EXTENDED)
      << "the x87 unit is not at 64-bit precision with rounding to nearest";
}

TEST(X87, ConstantsAreTheLongDoubleLiterals) {
  // A single correctly rounded division gives the same bits as the correctly rounded literal,
  // which is why 0.6 is formed as 3 / 5.
  EXPECT_TRUE(Identical(Extended(1) / Extended(7), FromLongDouble(1.0L / 7.0L)));
  EXPECT_TRUE(Identical(Extended(1) / Extended(10), FromLongDouble(0.1L)));
  EXPECT_TRUE(Identical(Extended(3) / Extended(5), FromLongDouble(0.6L)));
  EXPECT_TRUE(Identical(Extended(0.5), FromLongDouble(0.5L)));
}

// Trials for each of the two random tests, shared among the threads rather than run by each.
constexpr std::uint64_t OperationsPerKind = 8'000'000;

TEST(X87, RandomOperationsGiveTheUnitsResultsBitForBit) {
  Mismatches mismatches;
  InParallel(OperationsPerKind, [&](std::uint64_t begin, std::uint64_t end) {
    // Seeding from the start of the range gives each thread its own sequence. A failure repeats
    // with the same number of threads, since that number fixes the ranges.
    Operands operands(begin * 7919 + 1);
    for (std::uint64_t trial = begin; trial < end; ++trial) {
      const Extended a = operands.Next();
      const Extended b = operands.Beside(a);
      const long double x = ToLongDouble(a);
      const long double y = ToLongDouble(b);
      // Compares the program's result with the unit's for the same operands; the text is built
      // only on a mismatch.
      const auto check = [&](const char* operation, const Extended& ours, long double unit) {
        if (!Identical(ours, FromLongDouble(unit)))
          mismatches.Add(Describe(a) + " " + operation + " " + Describe(b) + " = " +
                         Describe(ours) + ", the x87 unit says " + Describe(FromLongDouble(unit)));
      };
      check("+", a + b, x + y);
      check("-", a - b, x - y);
      check("*", a * b, x * y);
      // Small integers and metrics can be zero, and division by zero is not compared.
      if (!b.IsZero()) check("/", a / b, x / y);
      if ((a < b) != (x < y)) mismatches.Add(Describe(a) + " < " + Describe(b));
      const double narrowed = a.ToDouble();
      // Comparing bytes tells -0.0 from 0.0, which == would not. The temporary lives until the end
      // of the full expression, so its address is valid during the call.
      if (std::memcmp(&narrowed, &static_cast<const double&>(static_cast<double>(x)), 8) != 0)
        mismatches.Add("to double: " + Describe(a));
    }
  });
  EXPECT_EQ(mismatches.Total(), 0u) << mismatches.Described();
}

TEST(X87, RoundGivesTheUnitsNearestIntegers) {
  Mismatches mismatches;
  InParallel(OperationsPerKind, [&](std::uint64_t begin, std::uint64_t end) {
    Operands operands(begin * 104729 + 3);
    for (std::uint64_t trial = begin; trial < end; ++trial) {
      // Whole numbers and halves below 2^30, and values one unit of the last place beside them.
      Extended value(static_cast<int>(operands() % (std::uint64_t{1} << 31)) - (1 << 30));
      // Halving an odd integer gives an exact tie: 5 becomes 2.5, which must round to 2.
      value = value * Extended(0.5);
      Extended step;
      step.Mantissa = Extended::TopBit;
      step.Exponent = value.IsZero() ? -200 : value.Exponent - static_cast<int>(operands() % 3);
      step.Negative = operands() % 2 != 0;
      if (operands() % 3 == 0) value = value + step;
      // About a quarter of the trials take a product of wider range instead; the check below drops
      // those of magnitude 2^30 or more.
      if (operands() % 4 == 0)
        value = operands.Next() * Extended(static_cast<int>(operands() % 1000));
      // Round promises nothing for a value beyond int.
      if (!value.IsZero() && value.Exponent + 63 >= 30) continue;
      // lrint follows the current rounding mode, hence the separate test of the unit's control
      // word.
      if (Round(value) != static_cast<int>(std::lrint(ToLongDouble(value))))
        mismatches.Add("Round(" + Describe(value) + ")");
    }
  });
  EXPECT_EQ(mismatches.Total(), 0u) << mismatches.Described();
}

// The extents run from 0 to 32767.
constexpr int Extents = 32768;

// What a and b mean depends on the caller: row and column, text width and height, a number, or
// size and text extent.
std::string Case(const char* what, int extent, int a = 0, int b = 0) {
  return std::string(what) + " at extent " + std::to_string(extent) + " (" + std::to_string(a) +
         ", " + std::to_string(b) + ")";
}

TEST(X87, GeometryOverEveryExtentIsTheReferences) {
  Mismatches mismatches;
  InParallel(Extents, [&](std::uint64_t begin, std::uint64_t end) {
    for (int extent = static_cast<int>(begin); extent < static_cast<int>(end); ++extent) {
      // Each extent once across and once down, beside a different one on the other axis.
      const int other = Extents - 1 - extent;
      // 32767 is odd, so the two sides are never equal: 0 goes with 32767 and 16383 with 16384.
      const TCellMetrics metrics = CellMetrics(extent, other);
      const TCellMetrics reference = x87::CellMetrics(extent, other);
      if (metrics.ColWidth != reference.ColWidth || metrics.RowHeight != reference.RowHeight)
        mismatches.Add(Case("cell metrics", extent));
      const TTicketGeometry ticket(metrics);
      for (int cell = 0; cell < GridSize; ++cell) {
        for (int row = 0; row < GridSize; ++row) {
          const TRect box = x87::CellBox(reference, row, cell);
          if (CellBox(metrics, row, cell) != box || ticket.CellBox(row, cell) != box)
            mismatches.Add(Case("cell box", extent, row, cell));
        }
        // The reference takes X from the column and Y from the row alone, so the diagonal cells
        // reach every index of both axes.
        for (int text = 0; text < 160; ++text) {
          // The first 128 sizes are small, with the height falling as the width grows. The last 32
          // climb in steps of extent / 32 + 1 to just past the extent: 32 x 1024 = 32768 for
          // 32767.
          const int across = text < 128 ? text : (text - 127) * (extent / 32 + 1);
          const int down = text < 128 ? 127 - text : across + 1;
          const TPoint anchor = x87::LabelAnchor(reference, cell, cell, across, down);
          if (LabelAnchor(metrics, cell, cell, across, down) != anchor ||
              ticket.LabelAnchor(cell, cell, across, down) != anchor)
            mismatches.Add(Case("label anchor", extent, across, down));
        }
      }
      for (int number = 1; number <= 49; ++number) {
        const TRect box = x87::CellBox(reference, RowOf(number), ColumnOf(number));
        // The reference has no cross of its own, so the strokes are built from its box, the
        // falling diagonal first because order counts in the comparison.
        const std::array<TStroke, 2> strokes{TStroke{{box.Left, box.Top}, {box.Right, box.Bottom}},
                                             TStroke{{box.Left, box.Bottom}, {box.Right, box.Top}}};
        if (Cross(metrics, number) != strokes || ticket.Cross(number) != strokes)
          mismatches.Add(Case("cross", extent, number));
      }
    }
  });
  EXPECT_EQ(mismatches.Total(), 0u) << mismatches.Described();
}

TEST(X87, LabelFontFittingOverEveryExtentIsTheReferences) {
  Mismatches mismatches;
  InParallel(Extents, [&](std::uint64_t begin, std::uint64_t end) {
    for (int extent = static_cast<int>(begin); extent < static_cast<int>(end); ++extent) {
      // Both sides get the reference's metric, so a difference in CellMetrics cannot show up here
      // as a font error.
      const double metric = x87::CellMetrics(extent, extent).RowHeight;
      const int first = x87::FirstLabelSize(metric);
      if (FirstLabelSize(metric) != first) mismatches.Add(Case("first size", extent));
      // Sizes and text extents around the ones the fitting meets on this metric, and small ones.
      const int share = -first;
      std::vector<int> sizes = {1, 2, 3, 5, 7, 10, 15, 25, 35, 45, 50};
      std::vector<int> texts;
      for (int offset = -2; offset <= 2; ++offset) sizes.push_back(share + offset);
      sizes.push_back(share * 4 / 3);
      for (int text = 1; text <= 12; ++text) texts.push_back(text);
      for (int offset = -1; offset <= 6; ++offset) texts.push_back(share + offset);
      texts.push_back(share * 4 / 3);
      for (const int text : texts) {
        // At small extents share - 1 and share can be 0 or less, and a text extent of 0 would make
        // the shrinking divide by zero.
        if (text <= 0) continue;
        if (LabelOverflows(metric, text) != x87::LabelOverflows(metric, text))
          mismatches.Add(Case("overflow", extent, text));
        for (const int size : sizes) {
          if (ShrunkLabelSize(size, metric, text) != x87::ShrunkLabelSize(size, metric, text))
            mismatches.Add(Case("shrunk size", extent, size, text));
          // The fitting passes negative sizes on, so both signs are compared.
          if (ShrunkLabelSize(-size, metric, text) != x87::ShrunkLabelSize(-size, metric, text))
            mismatches.Add(Case("shrunk size", extent, -size, text));
        }
      }
    }
  });
  EXPECT_EQ(mismatches.Total(), 0u) << mismatches.Described();
}

}  // namespace
}  // namespace zahlwerk
