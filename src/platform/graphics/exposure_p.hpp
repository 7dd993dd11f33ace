// Private to the platform's graphics: not part of its interface.
#pragma once

// Where a rectangle still shows once others are laid over it: the parts of a region that none of
// a set of covering rectangles reaches, found strip by strip between the covers' top and bottom
// edges.

#include <vector>

#include "drawing/types.hpp"
#include "span_p.hpp"

namespace zahlwerk {

// Rows from Top up to Bottom (exclusive).
struct Band {
  int Top = 0;
  int Bottom = 0;
};

class Exposure {
 public:
  struct Part {
    Band Rows;
    Span Columns;
  };

  // The parts of `region` outside every rectangle of `covers`: strips from the top down, and in
  // each strip its open columns from left to right. Together they hold every pixel of the region
  // that no cover holds, and no other; valid until the next call.
  const std::vector<Part>& Of(const TRect& region, const std::vector<TRect>& covers);

 private:
  std::vector<int> Edges;
  std::vector<Span> Across;
  std::vector<Part> Parts;
};

}  // namespace zahlwerk
