// Private to the platform's graphics: not part of its interface.
#include <algorithm>

#include "exposure_p.hpp"

namespace zahlwerk {

// Cuts the region into strips at the covers' edges and sweeps each from left to right for the gaps
// between covers, in member vectors that carry only storage from one call to the next.
const std::vector<Exposure::Part>& Exposure::Of(const TRect& region,
                                                const std::vector<TRect>& covers) {
  Parts.clear();
  if (region.Left >= region.Right || region.Top >= region.Bottom) return Parts;
  // Between two neighbouring edges no cover starts or ends, so each cover spans a strip whole or
  // misses it.
  Edges.assign({region.Top, region.Bottom});
  for (const TRect& cover : covers) {
    if (cover.Left >= cover.Right || cover.Top >= cover.Bottom) continue;
    if (cover.Top > region.Top && cover.Top < region.Bottom) Edges.push_back(cover.Top);
    if (cover.Bottom > region.Top && cover.Bottom < region.Bottom) Edges.push_back(cover.Bottom);
  }
  std::sort(Edges.begin(), Edges.end());
  Edges.erase(std::unique(Edges.begin(), Edges.end()), Edges.end());
  for (std::size_t edge = 0; edge + 1 < Edges.size(); ++edge) {
    const Band strip{Edges[edge], Edges[edge + 1]};
    Across.clear();
    for (const TRect& cover : covers) {
      // A cover without rows cannot span a strip, so only its width is tested.
      if (cover.Top <= strip.Top && cover.Bottom >= strip.Bottom && cover.Left < cover.Right)
        Across.push_back({cover.Left, cover.Right});
    }
    std::sort(Across.begin(), Across.end(),
              [](const Span& first, const Span& second) { return first.Left < second.Left; });
    // Columns before reached are covered or recorded: region columns 0 to 10 under covers 2 to 5
    // and 4 to 7 leave 0 to 2 and 7 to 10.
    int reached = region.Left;
    for (const Span& span : Across) {
      if (span.Left > reached)
        Parts.push_back({strip, {reached, std::min(span.Left, region.Right)}});
      // A cover nested in an earlier one must not move this back.
      reached = std::max(reached, span.Right);
      if (reached >= region.Right) break;
    }
    if (reached < region.Right) Parts.push_back({strip, {reached, region.Right}});
  }
  return Parts;
}

}  // namespace zahlwerk
