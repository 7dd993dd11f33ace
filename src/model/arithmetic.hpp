#pragma once
// The program's arithmetic: intermediate results in extended precision (long double, 80-bit on
// x86), and every conversion of a real to a whole number rounds to nearest with ties to even.

#include <cfenv>
#include <cmath>

#if defined(__GLIBC__) && (defined(__i386__) || defined(__x86_64__))
#include <fpu_control.h>
#endif

namespace zahlwerk {

using Extended = long double;

// Puts the floating-point unit into the mode the program relies on: round to nearest, ties to
// even, and a 64-bit mantissa for the x87 unit that long double arithmetic runs on. These are the
// defaults on Linux; making sure of them once at start-up keeps the results independent of
// whatever a library may have left behind.
inline void EnsureArithmeticMode() {
  std::fesetround(FE_TONEAREST);
#if defined(__GLIBC__) && (defined(__i386__) || defined(__x86_64__))
  fpu_control_t control = 0;
  _FPU_GETCW(control);
  control = (control & ~_FPU_EXTENDED & ~_FPU_RC_ZERO) | _FPU_EXTENDED | _FPU_RC_NEAREST;
  _FPU_SETCW(control);
#endif
}

// Rounds to the nearest integer, halves to even (in the mode set by EnsureArithmeticMode).
inline int Round(Extended value) {
  return static_cast<int>(std::lrint(value));
}

}  // namespace zahlwerk
