/*
 * Checks MulDiv against a table of products and quotients, covering each combination of signs,
 * exact halves and a zero denominator.
 */
#include "drawing/muldiv.hpp"

#include <gtest/gtest.h>

namespace zahlwerk {
namespace {

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZeroWhateverTheSigns) {
  // 5 x 1 / 2 = 2.5 gives 3 and -2.5 gives -3. A denominator of 0 gives -1. 2'000'000'000 x 3
  // exceeds 32 bits, so the product must be held wider than the result.
  const struct {
    int Number, Numerator, Denominator, Result;
  } cases[] = {
      {7, 3, 2, 11},
      {-7, 3, 2, -11},
      {7, 3, -2, -11},
      {-7, 3, -2, 11},
      {5, 96, 72, 7},
      {-20, 72, 96, -15},
      {15, 96, 72, 20},
      {8, 120, 72, 13},
      {1, 1, 3, 0},
      {2, 1, 3, 1},
      {-2, 1, -3, 1},
      {2'000'000'000, 3, 4, 1'500'000'000},
      {0, 5, -7, 0},
      {1, 1, 0, -1},
      {5, 1, 2, 3},
      {-5, 1, 2, -3},
      {5, -1, 2, -3},
      {-5, -1, 2, 3},
      {7, 1, 2, 4},
      {-2, 1, 3, -1},
      {-20, 96, 72, -27},
      {-15, 96, 72, -20},
      {27, 72, 96, 20},
      {8, 96, 72, 11},
      {1 << 30, 4, 8, 1 << 29},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.Number, c.Numerator, c.Denominator), c.Result)
        << c.Number << " x " << c.Numerator << " / " << c.Denominator;
}

}  // namespace
}  // namespace zahlwerk
