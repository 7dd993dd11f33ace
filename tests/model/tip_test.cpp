#include "model/tip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

namespace zahlwerk {
namespace {

constexpr double TwoToThe32 = 4294967296.0;

double UOf(std::uint64_t k) {
  return static_cast<double>(k) / TwoToThe32;
}

// The smallest k whose U draws `number`: the first k with 2401 k >= 2^32 (number - 1)^2.
std::uint64_t FirstKOf(int number) {
  const std::uint64_t square = static_cast<std::uint64_t>(number - 1) * (number - 1);
  return ((square << 32) + 2400) / 2401;
}

// Returns chosen k values in order, and lets a test look at the tip before each value is taken.
class ScriptedSource final : public RandomSource {
 public:
  explicit ScriptedSource(std::vector<std::uint64_t> values) : Values(std::move(values)) {}
  double Next() override {
    if (BeforeEach) BeforeEach(Taken);
    return UOf(Values.at(Taken++));
  }
  std::vector<std::uint64_t> Values;
  std::size_t Taken = 0;
  std::function<void(std::size_t)> BeforeEach;
};

struct BandEdge {
  std::uint64_t K;
  int Number;
};

TEST(DrawNumber, BandEdges) {
  const BandEdge edges[] = {
      {0, 1},       {1788824, 1},     {1788825, 2},     {7155297, 2},
      {7155298, 3}, {4121451332, 48}, {4121451333, 49}, {4294967295, 49},
  };
  for (const auto& [k, number] : edges) EXPECT_EQ(DrawNumber(UOf(k)), number) << "k = " << k;
}

TEST(DrawTip, DrawsInPlaceInDrawingOrderAndRedrawsRepeatsInTheSameSlot) {
  const std::vector<int> numbers = {44, 12, 44, 12, 49, 31, 49, 44, 47, 38};
  std::vector<std::uint64_t> values;
  for (int number : numbers) values.push_back(FirstKOf(number));
  ScriptedSource source(values);

  // The old tip holds the very numbers about to be drawn: comparing against it would reject them.
  TTip tip;
  tip.Slots = {38, 47, 31, 49, 12, 44};
  std::vector<TTip> seen;
  source.BeforeEach = [&](std::size_t) { seen.push_back(tip); };

  DrawTip(tip, source);

  EXPECT_EQ(tip.Slots, (std::array<std::int32_t, 6>{44, 12, 49, 31, 47, 38}));
  EXPECT_EQ(source.Taken, numbers.size());
  // Each rejected repeat stood in its slot until the next try overwrote it.
  EXPECT_EQ(seen[3][3], 44);
  EXPECT_EQ(seen[4][3], 12);
  EXPECT_EQ(seen[7][5], 49);
  EXPECT_EQ(seen[8][5], 44);
  // Slots after the one being drawn still hold the old tip.
  EXPECT_EQ(seen[1][6], 44);
}

TEST(DrawTip, ProductionGeneratorMatchesTheWeights) {
  constexpr int Tips = 3'000'000;
  TRandom random;
  random.Seed(20261222);
  std::array<double, 50> firstSlot{};
  int holding49 = 0;
  int holding1 = 0;
  TTip tip;
  for (int draw = 0; draw < Tips; ++draw) {
    DrawTip(tip, random);
    ++firstSlot[tip[1]];
    std::array<bool, 50> in{};
    for (int slot = 1; slot <= 6; ++slot) {
      ASSERT_GE(tip[slot], 1);
      ASSERT_LE(tip[slot], 49);
      ASSERT_FALSE(in[tip[slot]]) << "number " << tip[slot] << " twice";
      in[tip[slot]] = true;
    }
    holding49 += in[49];
    holding1 += in[1];
  }

  double chiSquare = 0;
  for (int n = 1; n <= 49; ++n) {
    const double expected = Tips * (2.0 * n - 1) / 2401;
    chiSquare += (firstSlot[n] - expected) * (firstSlot[n] - expected) / expected;
  }
  EXPECT_LT(chiSquare, 84.0) << "48 degrees of freedom, 0.999 quantile";

  // Five standard deviations of the binomial share at this many tips.
  EXPECT_NEAR(holding49 / double(Tips), 0.233649, 0.0012);
  EXPECT_NEAR(holding1 / double(Tips), 0.002685, 0.00015);
}

TEST(TipText, ListsTheNumbersInAscendingOrder) {
  TTip tip;
  EXPECT_EQ(TipText(tip), "");
  tip.Slots = {44, 12, 49, 31, 47, 38};
  EXPECT_EQ(TipText(tip), "12 31 38 44 47 49");
  tip.Slots = {9, 1, 2, 40, 3, 10};
  EXPECT_EQ(TipText(tip), "1 2 3 9 10 40") << "numeric order, not text order";
}

TEST(TRandom, SameSeedSameSequenceAndUInItsRange) {
  TRandom first;
  TRandom second;
  first.Seed(7);
  second.Seed(7);
  for (int i = 0; i < 1000; ++i) {
    const double u = first.Next();
    EXPECT_EQ(u, second.Next());
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
    EXPECT_EQ(u * TwoToThe32, std::floor(u * TwoToThe32)) << "U must be k / 2^32";
  }
}

// Against the C library's clock: the same time of day within two seconds, across midnight too.
TEST(MillisecondsSinceMidnightUtc, IsTheTimeOfDayInUtc) {
  constexpr long long Day = 86'400'000;
  const long long expected = static_cast<long long>(std::time(nullptr)) % 86'400 * 1000;
  const long long given = MillisecondsSinceMidnightUtc();
  EXPECT_LT(given, Day);
  const long long apart = ((given - expected) % Day + Day) % Day;
  EXPECT_TRUE(apart <= 2000 || apart >= Day - 2000) << given << " against " << expected;
}

std::uint64_t IntegerSquareRoot(std::uint64_t m) {
  auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(m)));
  while (root * root > m) --root;
  while ((root + 1) * (root + 1) <= m) ++root;
  return root;
}

int IntegerDraw(std::uint64_t k) {
  return static_cast<int>(IntegerSquareRoot(2401 * k) / 65536 + 1);
}

// DrawNumber equals floor(sqrt(2401 k)) div 65536 + 1 for every k. That integer form steps from
// n - 1 to n exactly at FirstKOf(n), which the test first checks on the form itself, so the walk
// over all k needs no square root of its own.
TEST(TipExhaustive, EveryRandomValueDrawsTheIntegerFormsNumber) {
  std::array<std::uint64_t, 51> first{};
  for (int n = 1; n <= 49; ++n) {
    first[n] = FirstKOf(n);
    ASSERT_EQ(IntegerDraw(first[n]), n);
    if (n > 1) {
      ASSERT_EQ(IntegerDraw(first[n] - 1), n - 1);
    }
  }
  first[50] = std::uint64_t{1} << 32;

  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::array<std::uint64_t, 50>> counts(threads);
  std::vector<std::uint64_t> mismatches(threads);
  std::vector<std::uint64_t> firstMismatch(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      const std::uint64_t begin = (first[50] * t) / threads;
      const std::uint64_t end = (first[50] * (t + 1)) / threads;
      int expected = IntegerDraw(begin);
      counts[t] = {};
      for (std::uint64_t k = begin; k < end; ++k) {
        while (k >= first[expected + 1]) ++expected;
        const int drawn = DrawNumber(UOf(k));
        if (drawn != expected && mismatches[t]++ == 0) firstMismatch[t] = k;
        ++counts[t][expected];
      }
    });
  }
  for (auto& worker : workers) worker.join();

  for (unsigned t = 0; t < threads; ++t) {
    EXPECT_EQ(mismatches[t], 0u) << "first mismatch at k = " << firstMismatch[t];
  }

  std::array<std::uint64_t, 50> total{};
  for (const auto& partial : counts)
    for (int n = 1; n <= 49; ++n) total[n] += partial[n];
  const std::pair<int, std::uint64_t> known[] = {
      {1, 1'788'825}, {2, 5'366'473}, {25, 87'652'393}, {48, 169'938'314}, {49, 173'515'963}};
  for (const auto& [n, count] : known) EXPECT_EQ(total[n], count) << "n = " << n;
}

}  // namespace
}  // namespace zahlwerk
