#pragma once
// The program's arithmetic: Extended, a binary floating-point number with a 64-bit mantissa, the
// same on every processor and compiler. Each sum, difference, product and quotient is rounded to
// the nearest number with 64 significant bits, ties to even, exactly as the x87 unit rounds with
// its precision set to 64 bits; conversions from integers and doubles are exact; ToDouble rounds
// to nearest, ties to even, as storing an x87 register to a double does; Round gives the nearest
// int, ties to even. The contract: operands are finite (there is no infinity or NaN), no quotient
// divides by zero, exponents stay within a few thousand of zero (the exponent is not limited to
// the x87 range, so neither overflow nor underflow happens), a value given to ToDouble is zero or
// in the normal range of double, and a value given to Round rounds to a value that fits in int.
// Within that, every result is bit for bit the x87 result. Everything is constexpr, so constants
// are made by the same operations at compile time.

#include <bit>
#include <concepts>
#include <cstdint>

// -ffast-math lets the compiler reorder, contract and approximate the double arithmetic of the
// draw and of the conversions, and on x86 flushes subnormals to zero for the whole process: the
// numbers drawn and the pixels painted would no longer be the ones this arithmetic promises.
#if defined(__FAST_MATH__)
#error "Zahlwerk refuses -ffast-math: its draw and its pixels need IEEE double arithmetic"
#endif

namespace zahlwerk {

namespace wide {

// A 128-bit unsigned number as two halves.
struct Pair {
  std::uint64_t High = 0;
  std::uint64_t Low = 0;
};

struct QuotientRemainder {
  std::uint64_t Quotient = 0;
  std::uint64_t Remainder = 0;
};

// The portable forms of the two wide primitives, used where the compiler has no 128-bit integer.
constexpr Pair MultiplyPortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t mask = 0xFFFF'FFFFu;
  const std::uint64_t lowLow = (a & mask) * (b & mask);
  const std::uint64_t highLow = (a >> 32) * (b & mask);
  const std::uint64_t lowHigh = (a & mask) * (b >> 32);
  const std::uint64_t highHigh = (a >> 32) * (b >> 32);
  const std::uint64_t middle = (lowLow >> 32) + (highLow & mask) + (lowHigh & mask);
  return {.High = highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
          .Low = (middle << 32) | (lowLow & mask)};
}

// Divides High:Low by `divisor`; requires High < divisor, so that the quotient fits in 64 bits.
constexpr QuotientRemainder DividePortable(Pair dividend, std::uint64_t divisor) {
  std::uint64_t remainder = dividend.High;
  std::uint64_t quotient = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const bool carry = (remainder >> 63) != 0;
    remainder = (remainder << 1) | ((dividend.Low >> bit) & 1);
    quotient <<= 1;
    if (carry || remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
  }
  return {.Quotient = quotient, .Remainder = remainder};
}

#if defined(__SIZEOF_INT128__)
// GCC and clang have a 128-bit integer on 64-bit targets; __extension__ keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 Unsigned128;
#endif

constexpr Pair Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  const Unsigned128 product = static_cast<Unsigned128>(a) * b;
  return {.High = static_cast<std::uint64_t>(product >> 64),
          .Low = static_cast<std::uint64_t>(product)};
#else
  return MultiplyPortable(a, b);
#endif
}

constexpr QuotientRemainder Divide(Pair dividend, std::uint64_t divisor) {
#if defined(__SIZEOF_INT128__)
  const Unsigned128 wide = (static_cast<Unsigned128>(dividend.High) << 64) | dividend.Low;
  return {.Quotient = static_cast<std::uint64_t>(wide / divisor),
          .Remainder = static_cast<std::uint64_t>(wide % divisor)};
#else
  return DividePortable(dividend, divisor);
#endif
}

}  // namespace wide

// The value is (-1)^Negative x Mantissa x 2^Exponent. A non-zero value keeps the mantissa's top
// bit set; zero has the mantissa 0 and the exponent 0, and a sign like the x87 zeros.
class Extended {
 public:
  static constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;

  std::uint64_t Mantissa = 0;
  std::int32_t Exponent = 0;
  bool Negative = false;

  constexpr Extended() = default;

  // Every integer up to 64 bits converts exactly, so the conversion may be implicit.
  template <std::integral Integer>
  constexpr Extended(Integer value) {
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
      Negative = true;
      magnitude = 0 - magnitude;
    }
    *this = Normalised(Negative, magnitude, 0);
  }

  // Exact for every finite double, subnormals included.
  constexpr explicit Extended(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
      *this = Normalised(Negative, fraction, -1074);
    } else {
      Mantissa = (fraction | (std::uint64_t{1} << 52)) << 11;
      Exponent = biased - 1075 - 11;
    }
  }

  constexpr bool IsZero() const { return Mantissa == 0; }

  constexpr double ToDouble() const {
    // The zero's sign comes from its bit: to a compiler that ignores the sign of zero
    // (-fno-signed-zeros), a choice between the two zero constants is one constant, -0.0.
    if (IsZero()) return std::bit_cast<double>(std::uint64_t{Negative} << 63);
    std::uint64_t kept = Mantissa >> 11;
    const std::uint64_t rest = Mantissa & 0x7FF;
    int exponent = Exponent + 11;
    if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {
      if (++kept == std::uint64_t{1} << 53) {
        kept >>= 1;
        ++exponent;
      }
    }
    const auto biased = static_cast<std::uint64_t>(exponent + 52 + 1023);
    return std::bit_cast<double>((std::uint64_t{Negative} << 63) | (biased << 52) |
                                 (kept & ((std::uint64_t{1} << 52) - 1)));
  }

  // Exactly half the value, as a product with 0.5 gives it.
  constexpr Extended Halved() const {
    Extended half = *this;
    half.Exponent -= !IsZero();
    return half;
  }

  friend constexpr Extended operator-(Extended value) {
    value.Negative = !value.Negative;
    return value;
  }

  friend constexpr Extended operator+(const Extended& a, const Extended& b) {
    return Sum(a, b, b.Negative);
  }
  friend constexpr Extended operator-(const Extended& a, const Extended& b) {
    return Sum(a, b, !b.Negative);
  }

  friend constexpr Extended operator*(const Extended& a, const Extended& b) {
    const bool negative = a.Negative != b.Negative;
    if (a.IsZero() || b.IsZero()) return Zero(negative);
    const wide::Pair product = wide::Multiply(a.Mantissa, b.Mantissa);
    // The product of two mantissas has 127 or 128 bits: one place up if it has 127. Rounding
    // decisions are as good as random, so they are made without branches.
    const std::uint64_t shift = 1 - (product.High >> 63);
    return Rounded(negative,
                   {(product.High << shift) | ((product.Low >> 63) & shift), product.Low << shift},
                   a.Exponent + b.Exponent + 64 - static_cast<int>(shift));
  }

  // Requires a non-zero divisor.
  friend constexpr Extended operator/(const Extended& a, const Extended& b) {
    const bool negative = a.Negative != b.Negative;
    if (a.IsZero()) return Zero(negative);
    // The dividend's mantissa sits 64 or 63 places up, whichever gives a quotient of 64 bits.
    const bool smaller = a.Mantissa < b.Mantissa;
    const wide::Pair dividend =
        smaller ? wide::Pair{a.Mantissa, 0} : wide::Pair{a.Mantissa >> 1, a.Mantissa << 63};
    const auto [quotient, remainder] = wide::Divide(dividend, b.Mantissa);
    const std::uint64_t other = b.Mantissa - remainder;
    const bool up = (remainder > other) | ((remainder == other) & (quotient & 1));
    return Incremented(negative, quotient, a.Exponent - b.Exponent - (smaller ? 64 : 63), up);
  }

  friend constexpr bool operator<(const Extended& a, const Extended& b) {
    const int signA = a.IsZero() ? 0 : (a.Negative ? -1 : 1);
    const int signB = b.IsZero() ? 0 : (b.Negative ? -1 : 1);
    if (signA != signB) return signA < signB;
    if (signA == 0) return false;
    return signA > 0 ? MagnitudeBelow(a, b) : MagnitudeBelow(b, a);
  }

  // The nearest int, ties to even.
  friend constexpr int Round(const Extended& value) {
    if (value.Exponent < -64) return 0;
    std::uint64_t whole = 0;
    if (value.Exponent >= 0) {
      whole = value.Mantissa << value.Exponent;
    } else {
      // The places below the point as a 64-bit fraction, whose half is the top bit.
      const int shift = -value.Exponent;
      whole = (value.Mantissa >> (shift - 1)) >> 1;
      const std::uint64_t fraction = value.Mantissa << (64 - shift);
      whole += (fraction > TopBit) | ((fraction == TopBit) & whole & 1);
    }
    const std::uint64_t negative = value.Negative;
    return static_cast<int>(static_cast<std::int64_t>((whole ^ (0 - negative)) + negative));
  }

 private:
  static constexpr Extended Zero(bool negative) {
    Extended zero;
    zero.Negative = negative;
    return zero;
  }

  static constexpr Extended Normalised(bool negative, std::uint64_t mantissa, int exponent) {
    if (mantissa == 0) return Zero(negative);
    const int shift = std::countl_zero(mantissa);
    Extended result;
    result.Mantissa = mantissa << shift;
    result.Exponent = exponent - shift;
    result.Negative = negative;
    return result;
  }

  // `mantissa` (top bit set) at `exponent`, plus one unit of its last place if `up`.
  static constexpr Extended Incremented(bool negative, std::uint64_t mantissa, int exponent,
                                        bool up) {
    Extended result;
    result.Negative = negative;
    result.Mantissa = mantissa + up;
    // Only 2^64 - 1 + 1 wraps to 0, which stands for 2^64: the top bit one place up.
    const std::uint64_t carry = result.Mantissa == 0;
    result.Mantissa |= carry << 63;
    result.Exponent = exponent + static_cast<int>(carry);
    return result;
  }

  // Rounds High:Low, whose High has its top bit set and weighs 2^exponent a unit, to High's bits.
  static constexpr Extended Rounded(bool negative, wide::Pair value, int exponent) {
    const bool up = (value.Low > TopBit) | ((value.Low == TopBit) & (value.High & 1));
    return Incremented(negative, value.High, exponent, up);
  }

  static constexpr bool MagnitudeBelow(const Extended& a, const Extended& b) {
    if (a.Exponent != b.Exponent) return a.Exponent < b.Exponent;
    return a.Mantissa < b.Mantissa;
  }

  // a + b with b's sign replaced by `negativeB`.
  static constexpr Extended Sum(Extended a, Extended b, bool negativeB) {
    b.Negative = negativeB;
    if (b.IsZero()) {
      if (a.IsZero()) return Zero(a.Negative && b.Negative);
      return a;
    }
    if (a.IsZero()) return b;
    if (a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Mantissa < b.Mantissa)) {
      const Extended larger = b;
      b = a;
      a = larger;
    }
    // The larger mantissa fills the upper half of 128 bits; the smaller is shifted down beside it,
    // and whatever falls off the bottom is kept as one sticky bit, which cannot reach the place
    // that rounding looks at. Shifts are written so that no count reaches 64.
    const int distance = a.Exponent - b.Exponent;
    wide::Pair other;
    if (distance < 64) {
      other = {b.Mantissa >> distance, (b.Mantissa << 1) << (63 - distance)};
    } else if (distance < 128) {
      const bool sticky = ((b.Mantissa << 1) << (127 - distance)) != 0;
      other = {0, (b.Mantissa >> (distance - 64)) | std::uint64_t{sticky}};
    } else {
      other = {0, 1};
    }
    const int exponent = a.Exponent;
    if (a.Negative == b.Negative) {
      const std::uint64_t high = a.Mantissa + other.High;
      if (high >= a.Mantissa) return Rounded(a.Negative, {high, other.Low}, exponent);
      // The carry out of the top: one place down, the bit shifted out kept sticky.
      return Rounded(a.Negative,
                     {(high >> 1) | TopBit, (other.Low >> 1) | (high << 63) | (other.Low & 1)},
                     exponent + 1);
    }
    const std::uint64_t borrow = other.Low != 0 ? 1 : 0;
    std::uint64_t high = a.Mantissa - other.High - borrow;
    std::uint64_t low = 0 - other.Low;
    if (high == 0 && low == 0) return Zero(false);
    if (high == 0) {
      const int shift = std::countl_zero(low);
      return Rounded(a.Negative, {low << shift, 0}, exponent - 64 - shift);
    }
    const int shift = std::countl_zero(high);
    high = (high << shift) | ((low >> 1) >> (63 - shift));
    low <<= shift;
    return Rounded(a.Negative, {high, low}, exponent - shift);
  }
};

}  // namespace zahlwerk
