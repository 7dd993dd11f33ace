#include "tip.hpp"

#include <algorithm>
#include <chrono>

#include "arithmetic.hpp"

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
  // Both constants are single-precision literals on purpose; the arithmetic is extended.
  constexpr float Span = 2401.0f;
  constexpr float One = 1.0f;
  const Extended x = static_cast<Extended>(U) * static_cast<Extended>(Span);
  const Extended s = std::sqrt(x);
  return Round(std::trunc(s + static_cast<Extended>(One)));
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
