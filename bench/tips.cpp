// zahlwerk-tips COUNT [SEED]: draws COUNT tips with the program's own draw and generator and
// prints, for each number 1..49, how many of them held it, one "number count" line each. The
// generator is seeded with SEED, else from the clock as the program seeds it.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "model/tip.hpp"

namespace {

bool ParseWhole(const char* text, std::uint64_t& value) {
  const char* end = text + std::strlen(text);
  const auto [rest, error] = std::from_chars(text, end, value);
  return error == std::errc() && rest == end && rest != text;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t count = 0;
  std::uint64_t seed = zahlwerk::MillisecondsSinceMidnightUtc();
  if (argc < 2 || argc > 3 || !ParseWhole(argv[1], count) ||
      (argc == 3 && (!ParseWhole(argv[2], seed) || seed > UINT32_MAX))) {
    std::fprintf(stderr, "usage: zahlwerk-tips COUNT [SEED]\n");
    return 2;
  }
  zahlwerk::TRandom random;
  random.Seed(static_cast<std::uint32_t>(seed));
  zahlwerk::TTip tip;
  std::array<std::uint64_t, 50> held{};
  for (std::uint64_t drawn = 0; drawn < count; ++drawn) {
    zahlwerk::DrawTip(tip, random);
    for (int slot = 1; slot <= 6; ++slot) ++held[tip[slot]];
  }
  for (int number = 1; number <= 49; ++number)
    std::printf("%d %llu\n", number, static_cast<unsigned long long>(held[number]));
  return 0;
}
