// Private to the platform's graphics: not part of its interface.
#include "base_interior_p.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zahlwerk {

// A paint asks this of each of its boxes, and none of the parts before meets it, so every part is
// gone over: four at a time and without a branch.
bool BaseInterior::Untouched(const TRect& interior, QRgb color) const {
  if (!Known || color != Color || interior.Left >= interior.Right ||
      interior.Top >= interior.Bottom || interior.Left < Interior.Left ||
      interior.Top < Interior.Top || interior.Right > Interior.Right ||
      interior.Bottom > Interior.Bottom)
    return false;
#if defined(__SSE2__)
  const __m128i left = _mm_set1_epi32(interior.Left);
  const __m128i top = _mm_set1_epi32(interior.Top);
  const __m128i right = _mm_set1_epi32(interior.Right);
  const __m128i bottom = _mm_set1_epi32(interior.Bottom);
  const auto edge = [](const std::array<int, Lanes>& edges) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(edges.data()));
  };
  __m128i met = _mm_setzero_si128();
  for (const Block& block : Blocks) {
    const __m128i across = _mm_and_si128(_mm_cmpgt_epi32(right, edge(block.Left)),
                                         _mm_cmpgt_epi32(edge(block.Right), left));
    const __m128i down = _mm_and_si128(_mm_cmpgt_epi32(bottom, edge(block.Top)),
                                       _mm_cmpgt_epi32(edge(block.Bottom), top));
    met = _mm_or_si128(met, _mm_and_si128(across, down));
  }
  return _mm_movemask_epi8(met) == 0;
#else
  bool met = false;
  for (const Block& block : Blocks) {
    for (std::size_t lane = 0; lane < Lanes; ++lane)
      met |= (block.Left[lane] < interior.Right) & (block.Right[lane] > interior.Left) &
             (block.Top[lane] < interior.Bottom) & (block.Bottom[lane] > interior.Top);
  }
  return !met;
#endif
}

}  // namespace zahlwerk
