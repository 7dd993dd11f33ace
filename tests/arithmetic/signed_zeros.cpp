// Compiled with -fno-signed-zeros (see CMakeLists.txt); flatten keeps the conversion compiled here
// rather than calling a copy of it from another file, compiled without the flag.
#include "signed_zeros.hpp"

namespace zahlwerk {

[[gnu::flatten]] double ToDoubleIgnoringSignedZeros(const Extended& value) {
  return value.ToDouble();
}

}  // namespace zahlwerk
