#pragma once
// The ticket model: the tip of six numbers and its draw, weighted towards high numbers. A single
// draw yields n in 1..49 with probability (2n - 1) / 2401; the tip rejects repeats slot by slot.

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace zahlwerk {

// Six numbers in drawing order, indexed 1..6. All 0 means empty (no draw yet); slot 1 alone tells
// the two states apart.
struct TTip {
  std::array<std::int32_t, 6> Slots{};

  std::int32_t& operator[](int slot) { return Slots[slot - 1]; }
  std::int32_t operator[](int slot) const { return Slots[slot - 1]; }
  bool IsEmpty() const { return Slots[0] == 0; }
  friend bool operator==(const TTip&, const TTip&) = default;
};

// A uniform real U = k / 2^32, k a uniform 32-bit unsigned integer, so 0 <= U < 1.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double Next() = 0;
};

// The program's generator: a 32-bit Mersenne Twister, seeded once per run.
class TRandom final : public RandomSource {
 public:
  void Seed(std::uint32_t seed);
  double Next() override;

 private:
  std::mt19937 Engine;
};

// The current time of day in UTC, in milliseconds since midnight: 0 .. 86 399 999.
std::uint32_t MillisecondsSinceMidnightUtc();

// One weighted number from one uniform U in [0, 1): floor(sqrt(2401 U)) + 1, always in 1..49.
int DrawNumber(double U);

// Replaces the tip in place: each slot is drawn until it differs from the slots before it. The old
// numbers are overwritten one by one and play no part in the comparisons.
void DrawTip(TTip& tip, RandomSource& random);

// The tip's numbers in ascending order, separated by single spaces; empty for the empty tip.
std::string TipText(const TTip& tip);

}  // namespace zahlwerk
