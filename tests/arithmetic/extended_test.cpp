#include "arithmetic/extended.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "signed_zeros.hpp"

namespace zahlwerk {
namespace {

constexpr std::uint64_t Two63 = std::uint64_t{1} << 63;

struct Bits {
  std::uint64_t Mantissa;
  int Exponent;
  bool Negative = false;
};

void ExpectBits(const Extended& value, Bits expected) {
  EXPECT_EQ(value.Mantissa, expected.Mantissa);
  EXPECT_EQ(value.Exponent, expected.Exponent);
  EXPECT_EQ(value.Negative, expected.Negative);
}

TEST(Extended, ConstantsAreTheNearest64BitValues) {
  // 2^66 / 7 = ...209.14, 2^67 / 10 = ...292.8, 2^64 x 0.6 = ...969.6.
  ExpectBits(Extended(1) / Extended(7), {0x9249'2492'4924'9249, -66});
  ExpectBits(Extended(1) / Extended(10), {0xCCCC'CCCC'CCCC'CCCD, -67});
  ExpectBits(Extended(3) / Extended(5), {0x9999'9999'9999'999A, -64});
  ExpectBits(Extended(1) / Extended(3), {0xAAAA'AAAA'AAAA'AAAB, -65});
  ExpectBits(Extended(-2) / Extended(3), {0xAAAA'AAAA'AAAA'AAAB, -64, true});
}

TEST(Extended, ConvertsIntegersAndDoublesExactly) {
  ExpectBits(Extended(1), {Two63, -63});
  ExpectBits(Extended(-3), {0xC000'0000'0000'0000, -62, true});
  ExpectBits(Extended(std::numeric_limits<std::int64_t>::min()), {Two63, 0, true});
  ExpectBits(Extended(std::numeric_limits<std::uint64_t>::max()), {~std::uint64_t{0}, 0});
  ExpectBits(Extended(0.1), {0xCCCC'CCCC'CCCC'D000, -67});
  ExpectBits(Extended(std::numeric_limits<double>::denorm_min()), {Two63, -1074 - 63});
  ExpectBits(Extended(-0.0), {0, 0, true});
  EXPECT_TRUE(Extended(0).IsZero());
  for (const double value : {1.0, -2.5, 0.1, 33.714285714285715, 1e300, 1e-300})
    EXPECT_EQ(Extended(value).ToDouble(), value);
}

TEST(Extended, RoundsEachOperationToNearestTiesToEven) {
  const Extended half(0.5);
  // 2^63 + 1 + 0.5 lies halfway: to the even 2^63 + 2; 2^63 + 0.5 stays 2^63.
  ExpectBits(Extended(Two63 + 1) + half, {Two63 + 2, 0});
  ExpectBits(Extended(Two63) + half, {Two63, 0});
  ExpectBits(Extended(Two63 + 3) - half, {Two63 + 2, 0});
  ExpectBits(Extended(Two63 + 3) + half, {Two63 + 4, 0});
  // (2^32 + 1)^2 = 2^64 + 2^33 + 1 needs 65 bits: the tie goes to 2^64 + 2^33.
  const Extended wide((std::uint64_t{1} << 32) + 1);
  ExpectBits(wide * wide, {Two63 + (std::uint64_t{1} << 32), 1});
  const Extended wider((std::uint64_t{1} << 32) + 3);
  ExpectBits(wider * wide, {Two63 + (std::uint64_t{1} << 33) + 2, 1});
  // A carry out of the top and a difference that cancels down to a few bits.
  ExpectBits(Extended(~std::uint64_t{0}) + Extended(1), {Two63, 1});
  ExpectBits(Extended(Two63 + 5) - Extended(Two63), {0xA000'0000'0000'0000, -61});
  // A very small operand leaves 1 as it was; three quarters of the last place below 1 do not, and
  // half of it is a tie that goes back up to the even 1.
  ExpectBits(Extended(1) + Extended(1e-30), {Two63, -63});
  ExpectBits(Extended(1) - Extended(1e-30), {Two63, -63});
  ExpectBits(Extended(1) - Extended(0x1.8p-65), {~std::uint64_t{0}, -64});
  ExpectBits(Extended(1) - Extended(0x1p-65), {Two63, -63});
  // Just above that tie, by a bit 65 places below the last: it must still be felt, and the
  // difference rounds down.
  const Extended aboveTheTie = Extended(Two63 + 1) * Extended(0x1p-128);
  ExpectBits(Extended(1) - aboveTheTie, {~std::uint64_t{0}, -64});
  ExpectBits(Extended(-1) + aboveTheTie, {~std::uint64_t{0}, -64, true});
}

TEST(Extended, SignedZerosAsTheX87Gives) {
  ExpectBits(Extended(3) - Extended(3), {0, 0, false});
  ExpectBits(Extended(-0.0) + Extended(-0.0), {0, 0, true});
  ExpectBits(Extended(-0.0) + Extended(0), {0, 0, false});
  ExpectBits(Extended(-2) * Extended(0), {0, 0, true});
  ExpectBits(Extended(0) / Extended(-7), {0, 0, true});
}

TEST(Extended, ToDoubleRoundsToNearestTiesToEven) {
  // 2^53 + 1 is halfway between two doubles: to the even 2^53; 2^53 + 3 goes up to 2^53 + 4.
  EXPECT_EQ(Extended((std::uint64_t{1} << 53) + 1).ToDouble(), 0x1p53);
  EXPECT_EQ(Extended((std::uint64_t{1} << 53) + 3).ToDouble(), 0x1p53 + 4);
  EXPECT_EQ(Extended(~std::uint64_t{0}).ToDouble(), 0x1p64);
  EXPECT_EQ((Extended(5) / Extended(7)).ToDouble(), 0x1.6db6db6db6db7p-1);
  EXPECT_EQ(std::signbit(Extended(-0.0).ToDouble()), true);
}

// A build that ignores the sign of zero still converts each zero to the double zero of its sign,
// so +0 stays +0 wherever it is given on as a double.
TEST(Extended, ToDoubleKeepsTheSignOfZeroWithoutSignedZeros) {
  const std::pair<Extended, bool> cases[] = {
      {Extended(0), false}, {Extended(3) - Extended(3), false}, {Extended(-0.0), true}};
  for (const auto& [zero, negative] : cases) {
    EXPECT_EQ(std::signbit(ToDoubleIgnoringSignedZeros(zero)), negative) << negative;
    EXPECT_EQ(std::signbit(zero.ToDouble()), negative) << negative;
  }
}

TEST(Extended, RoundGivesTheNearestIntTiesToEven) {
  const std::pair<double, int> cases[] = {{0.5, 0},
                                          {1.5, 2},
                                          {2.5, 2},
                                          {-2.5, -2},
                                          {-0.5, 0},
                                          {0.49, 0},
                                          {0.5000001, 1},
                                          {-3.5, -4},
                                          {2147483647, 2147483647},
                                          {1e-30, 0},
                                          {-2147483648.0, -2147483647 - 1},
                                          {12345.5, 12346},
                                          {0x1p-64, 0}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(Round(Extended(value)), expected) << value;
  // Just above and below a half, closer than any double can say.
  const Extended tiny = Extended(1) / Extended(std::uint64_t{1} << 62);
  EXPECT_EQ(Round(Extended(2.5) + tiny), 3);
  EXPECT_EQ(Round(Extended(2.5) - tiny), 2);
}

TEST(Extended, ComparesByValue) {
  EXPECT_TRUE(Extended(1) < Extended(2));
  EXPECT_TRUE(Extended(-2) < Extended(-1));
  EXPECT_TRUE(Extended(-1) < Extended(0));
  EXPECT_FALSE(Extended(-0.0) < Extended(0));
  EXPECT_FALSE(Extended(0) < Extended(-0.0));
  EXPECT_TRUE(Extended(0.5) < Extended(1));
  EXPECT_FALSE(Extended(3) / Extended(5) * Extended(35) < 21);
  EXPECT_TRUE(Extended(3) / Extended(5) * Extended(34) < 21);
}

TEST(Wide, PortableMultiplyAndDivideAgreeWithTheOnesInUse) {
  std::mt19937_64 random(13);
  for (int trial = 0; trial < 200'000; ++trial) {
    const std::uint64_t a = random() >> (random() % 64);
    const std::uint64_t b = random() >> (random() % 64);
    const wide::Pair expected = wide::Multiply(a, b);
    const wide::Pair product = wide::MultiplyPortable(a, b);
    ASSERT_EQ(product.High, expected.High) << a << " x " << b;
    ASSERT_EQ(product.Low, expected.Low) << a << " x " << b;
    const std::uint64_t divisor = b | Two63;
    const wide::Pair dividend{a % divisor, random()};
    const wide::QuotientRemainder quotient = wide::Divide(dividend, divisor);
    const wide::QuotientRemainder portable = wide::DividePortable(dividend, divisor);
    ASSERT_EQ(portable.Quotient, quotient.Quotient);
    ASSERT_EQ(portable.Remainder, quotient.Remainder);
  }
  // The checks above compare a path with itself where there is no 128-bit integer; these do not.
  const wide::Pair square = wide::MultiplyPortable(~std::uint64_t{0}, ~std::uint64_t{0});
  EXPECT_EQ(square.High, ~std::uint64_t{0} - 1);
  EXPECT_EQ(square.Low, 1u);
  const wide::QuotientRemainder third = wide::DividePortable({1, 0}, 3);
  EXPECT_EQ(third.Quotient, 0x5555'5555'5555'5555u);
  EXPECT_EQ(third.Remainder, 1u);
}

}  // namespace
}  // namespace zahlwerk
