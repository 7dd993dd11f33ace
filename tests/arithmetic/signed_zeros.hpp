#pragma once
// Extended's conversion to double as a build with -fno-signed-zeros compiles it.

#include "arithmetic/extended.hpp"

namespace zahlwerk {

double ToDoubleIgnoringSignedZeros(const Extended& value);

}  // namespace zahlwerk
