/*
 * Keeps one process-wide logical resolution, 96 until a caller sets another value.
 */
#include "font.hpp"

namespace zahlwerk {
namespace {

int ScreenResolution = 96;

}  // namespace

int ScreenPixelsPerInch() {
  return ScreenResolution;
}
void SetScreenPixelsPerInch(int pixelsPerInch) {
  ScreenResolution = pixelsPerInch;
}

}  // namespace zahlwerk
