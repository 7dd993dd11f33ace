#pragma once
// The integer scaling the font sizes rest on.

namespace zahlwerk {

// number * numerator / denominator, rounded to nearest with halves away from zero; -1 when the
// denominator is 0.
int MulDiv(int number, int numerator, int denominator);

}  // namespace zahlwerk
