#include "tip.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zahlwerk {

void TRandom::Seed(std::uint32_t seed) {
  Engine.seed(seed);
}

double TRandom::Next() {
  constexpr double TwoToThe32 = 4294967296.0;
  return static_cast<double>(Engine()) / TwoToThe32;
}

std::uint32_t MillisecondsSinceMidnightUtc() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(now % days{1}).count());
}

int DrawNumber(double U) {
  // Both constants are single-precision literals on purpose. Double arithmetic draws the same
  // number as extended arithmetic for every U: 2401 U is exact, and neither the square root's
  // rounding nor the addition's carries a value across a whole number. The sum is whole after
  // the truncation, so the conversion to int is exact.
  constexpr float Span = 2401.0f;
  constexpr float One = 1.0f;
  const double s = std::sqrt(U * Span);
  return static_cast<int>(std::trunc(s + One));
}

void DrawTip(TTip& tip, RandomSource& random) {
  for (int slot = 1; slot <= 6;) {
    tip[slot] = DrawNumber(random.Next());
    bool repeated = false;
    for (int earlier = 1; earlier < slot; ++earlier)
      repeated = repeated || tip[earlier] == tip[slot];
    if (!repeated) ++slot;
  }
}

std::string TipText(const TTip& tip) {
  if (tip.IsEmpty()) return {};
  std::array<std::int32_t, 6> numbers = tip.Slots;
  std::ranges::sort(numbers);
  std::string text = std::to_string(numbers[0]);
  for (std::size_t index = 1; index < numbers.size(); ++index) {
    text += ' ';
    text += std::to_string(numbers[index]);
  }
  return text;
}

}  // namespace zahlwerk
