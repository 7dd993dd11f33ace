#pragma once
// Copying 32-bit pixels into memory with stores that pass the caches: for pictures too large for
// the caches to keep, whose rows would be evicted to memory anyway. A store that passes the caches
// writes whole cache lines, so no line of the target is read first only to be overwritten. The
// processor's instructions for it are used here only, with a plain copy where they are missing.
// This header is free of Qt.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zahlwerk {

// Whether a picture is too large for the caches to keep: what is written to it goes out to memory
// anyway, so it may as well go there with stores that pass the caches. The bound is the
// last-level cache of a large desktop processor, the size of a 2560 x 1600 picture.
inline bool LargerThanTheCaches(int width, int height) {
  constexpr long long cacheBytes = 16LL << 20;
  return static_cast<long long>(width) * height * static_cast<long long>(sizeof(std::uint32_t)) >
         cacheBytes;
}

// Copies `count` pixels from `source` to `target`, whole cache lines of the target with stores
// that pass the caches, the partial lines at either end as usual. FinishStreaming must follow the
// last of them before the pixels are read, from any thread.
inline void StreamRow(std::uint32_t* target, const std::uint32_t* source, int count) {
  int x = 0;
#if defined(__SSE2__)
  constexpr std::uintptr_t lineBytes = 64;
  while (x < count && reinterpret_cast<std::uintptr_t>(target + x) % lineBytes != 0) {
    target[x] = source[x];
    ++x;
  }
  // A whole line a turn: looping over its four stores is measurably slower.
  for (; x + 16 <= count; x += 16) {
    const __m128i* const from = reinterpret_cast<const __m128i*>(source + x);
    __m128i* const line = reinterpret_cast<__m128i*>(target + x);
    _mm_stream_si128(line, _mm_loadu_si128(from));
    _mm_stream_si128(line + 1, _mm_loadu_si128(from + 1));
    _mm_stream_si128(line + 2, _mm_loadu_si128(from + 2));
    _mm_stream_si128(line + 3, _mm_loadu_si128(from + 3));
  }
#endif
  for (; x < count; ++x) target[x] = source[x];
}

// Orders the streamed stores before any later access to the pixels, from any thread.
inline void FinishStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

// Copies `height` rows of `width` pixels, each `sourceStride` pixels after the one before in
// `source` and `targetStride` in `target`, as StreamRow does, and finishes. The rows of a large
// picture lie a page or more apart, where the processor neither fetches ahead nor knows the next
// page by itself, and a short row's copy is mostly waiting for both: so each row's copy first asks
// for the source row a few rows on and for the ends of its target row. Measured on rows of 50 to
// 100 pixels 15 KiB apart: a quarter faster than asking for the next source row only. Without the
// vector instructions, a plain copy.
inline void StreamRows(std::uint32_t* target, std::ptrdiff_t targetStride,
                       const std::uint32_t* source, std::ptrdiff_t sourceStride, int width,
                       int height) {
  if (width <= 0) return;
  [[maybe_unused]] constexpr int rowsAhead = 4;
  for (int row = 0; row < height; ++row) {
    std::uint32_t* const to = target + row * targetStride;
    const std::uint32_t* const from = source + row * sourceStride;
#if defined(__SSE2__)
    if (row + rowsAhead < height) {
      const auto* const aheadTo = reinterpret_cast<const char*>(to + rowsAhead * targetStride);
      const auto* const aheadFrom = from + rowsAhead * sourceStride;
      _mm_prefetch(aheadTo, _MM_HINT_T0);
      _mm_prefetch(aheadTo + std::ptrdiff_t{4} * (width - 1), _MM_HINT_T0);
      for (int x = 0; x < width; x += 16)
        _mm_prefetch(reinterpret_cast<const char*>(aheadFrom + x), _MM_HINT_T0);
    }
    StreamRow(to, from, width);
#else
    std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
#endif
  }
  FinishStreaming();
}

}  // namespace zahlwerk
