// Private to the platform's graphics: not part of its interface.
#pragma once

// Runs of one colour along a row of 32-bit pixels, the only code here that uses the processor's
// vector instructions: short runs in a few overlapping stores, long ones through the C library's
// vectorised fill, and on bitmaps too large for the caches with stores that pass them. All of it
// inline, since the row loops of every shape call it for each row.

#include <QRgb>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zahlwerk {

// Whether a bitmap is too large for the caches to keep: what a fill writes is then evicted before
// most of it is drawn on again, so its stores may as well pass the caches (Span::Stream). The bound
// is the last-level cache of a large desktop processor, the size of a 2560 x 1600 bitmap; systems
// in virtual machines often misreport their caches, so it is not asked for.
inline bool LargerThanTheCaches(int width, int height) {
  constexpr long long cacheBytes = 16LL << 20;
  return static_cast<long long>(width) * height * static_cast<long long>(sizeof(QRgb)) > cacheBytes;
}

// Orders the streamed stores before any later access to the pixels, from any thread; follows the
// last Span::Stream of a drawing operation.
inline void FinishStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

// The pixels from Left up to Right (exclusive) of any row; empty when Right <= Left.
struct Span {
  int Left = 0;
  int Right = 0;

  void Set(QRgb* row, QRgb color) const {
    if (Left >= Right) return;
    QRgb* const pixels = row + Left;
    const int count = Right - Left;
#if defined(__SSE2__)
    // Boxes and text cells are mostly short runs, where a call and the set-up of a general fill
    // cost more than the stores: four pixels a store, the last store overlapping the one before.
    if (count >= 4 && count < 64) {
      const __m128i four = _mm_set1_epi32(static_cast<int>(color));
      for (int x = 0; x < count - 4; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + count - 4), four);
      return;
    }
#endif
    // glibc's wmemset is a vectorised 32-bit fill, several times faster than the compiler's loop
    // on all but the shortest runs.
    static_assert(sizeof(wchar_t) == sizeof(QRgb));
    if (count < 16)
      std::fill_n(pixels, count, color);
    else
      std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(color),
                   static_cast<std::size_t>(count));
  }

  // Set with stores that write whole cache lines straight to memory, so that no line is read from
  // memory first only to be overwritten; the partial lines at either end are set as usual.
  // FinishStreaming must follow the last of them.
  void Stream(QRgb* row, QRgb color) const {
#if defined(__SSE2__)
    constexpr std::uintptr_t lineBytes = 64;
    const auto onLine = [row](int x) {
      return reinterpret_cast<std::uintptr_t>(row + x) % lineBytes == 0;
    };
    Span lines{Left, Right};
    while (lines.Left < Right && !onLine(lines.Left)) ++lines.Left;
    while (lines.Right > lines.Left && !onLine(lines.Right)) --lines.Right;
    Span{Left, lines.Left}.Set(row, color);
    const __m128i four = _mm_set1_epi32(static_cast<int>(color));
    for (int x = lines.Left; x < lines.Right; x += 4)
      _mm_stream_si128(reinterpret_cast<__m128i*>(row + x), four);
    Span{lines.Right, Right}.Set(row, color);
#else
    Set(row, color);
#endif
  }

  // Copies the span's pixels from `source`, which holds the pixels from `sourceLeft` on.
  void Copy(QRgb* row, const QRgb* source, int sourceLeft) const {
    if (Left < Right)
      std::copy(source + (Left - sourceLeft), source + (Right - sourceLeft), row + Left);
  }
};

}  // namespace zahlwerk
