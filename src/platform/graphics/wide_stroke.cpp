// Private to the platform's graphics: not part of its interface.
#include "wide_stroke_p.hpp"

namespace zahlwerk {

StrokeShape::StrokeShape(int dx, int dy, int width) : DeltaX(dx), DeltaY(dy), Width(width) {
  // Half the width rounded up, so the bounds cut nothing off: width 3 and dx 5 give reach 2 and
  // columns -2 up to 8, exclusive.
  const int reach = (width + 1) / 2;
  const TRect bounds{std::min(0, dx) - reach, std::min(0, dy) - reach, std::max(0, dx) + reach + 1,
                     std::max(0, dy) + reach + 1};
  TraceWideStroke(
      {0, 0}, {dx, dy}, width, bounds, [this](long long y, long long left, long long right) {
        // The trace's last column is inclusive; + 1 makes the end exclusive.
        Rows.push_back({.Y = static_cast<int>(y),
                        .Columns = {static_cast<int>(left), static_cast<int>(right) + 1}});
      });
}

}  // namespace zahlwerk
