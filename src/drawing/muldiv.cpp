/*
 * Scales through a 64-bit product and works on magnitudes, so halves round away from zero: 8 x 96
 * / 72 is 10.67 and gives 11.
 */
#include "muldiv.hpp"

#include <cstdlib>

namespace zahlwerk {

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = std::llabs(denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(denominator);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace zahlwerk
