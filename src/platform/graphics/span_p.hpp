// Private to the platform's graphics: not part of its interface.
#pragma once

// Runs of one colour along a row of 32-bit pixels, with the processor's vector instructions: short
// runs in a few overlapping stores, long ones through the C library's vectorised fill. All of it
// inline, since the row loops of every shape call it for each row. Beside them, how many rows the
// canvas draws at a time so that they stay in the caches.

#include <QRgb>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zahlwerk {

// How many rows of a bitmap `width` pixels wide the canvas draws at a time: rows that fit in half
// of a second-level cache (256 KiB of the 512 KiB of the development machine's processor), so that
// every shape of a band writes and rewrites them there and they go out to memory once. Chosen by
// measurement at 236 x 236, 1920 x 1080 and 3840 x 2160: much smaller bands spend more on going
// over the operations for each band than they save, and larger ones are no faster. Systems in
// virtual machines often misreport their caches, so the size is not asked for.
inline int BandRows(int width) {
  constexpr long long bandBytes = 256LL << 10;
  const long long rowBytes = std::max(1LL, 4LL * width);
  return static_cast<int>(std::clamp(bandBytes / rowBytes, 1LL, 1LL << 20));
}

// Whether a bitmap is larger than a second-level cache, so that its rows come from farther away
// than the caches next to the processor.
inline bool LargerThanSecondLevelCache(int width, int height) {
  constexpr long long cacheBytes = 1LL << 20;
  return static_cast<long long>(width) * height * static_cast<long long>(sizeof(QRgb)) > cacheBytes;
}

// The pixels from Left up to Right (exclusive) of any row; empty when Right <= Left.
struct Span {
  int Left = 0;
  int Right = 0;

  void Set(QRgb* row, QRgb color) const { SetRows(row, 0, 1, color); }

  // Sets the span on `rows` rows, the first at `row` and each `stride` pixels after the one
  // before; how to set it is chosen once for all of them.
  void SetRows(QRgb* row, qsizetype stride, int rows, QRgb color) const {
    if (Left >= Right) return;
    QRgb* pixels = row + Left;
    const int count = Right - Left;
    // Such as a thin outline's side.
    if (count < 4) {
      for (int y = 0; y < rows; ++y, pixels += stride) {
        pixels[0] = color;
        if (count > 1) pixels[1] = color;
        if (count > 2) pixels[2] = color;
      }
      return;
    }
#if defined(__SSE2__)
    // Boxes and text cells are mostly short runs, where a call and the set-up of a general fill
    // cost more than the stores: four pixels a store, the last store overlapping the one before.
    if (count < 64) {
      const __m128i four = _mm_set1_epi32(static_cast<int>(color));
      for (int y = 0; y < rows; ++y, pixels += stride) {
        for (int x = 0; x < count - 4; x += 4)
          _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + count - 4), four);
      }
      return;
    }
#endif
    // glibc's wmemset is a vectorised 32-bit fill, several times faster than the compiler's loop
    // on all but the shortest runs.
    static_assert(sizeof(wchar_t) == sizeof(QRgb));
    // Whole rows of a bitmap lie one after the other, as a frame's interior does.
    if (stride == count) {
      std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(color),
                   static_cast<std::size_t>(count) * static_cast<std::size_t>(rows));
      return;
    }
    for (int y = 0; y < rows; ++y, pixels += stride) {
      if (count < 16)
        std::fill_n(pixels, count, color);
      else
        std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(color),
                     static_cast<std::size_t>(count));
    }
  }

  // Sets `count` pixels from `pixels` on, such as a row of a wide stroke.
  static void SetRun(QRgb* pixels, int count, QRgb color) {
#if defined(__SSE2__)
    if (count >= 4 && count <= 8) {
      const __m128i four = _mm_set1_epi32(static_cast<int>(color));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + count - 4), four);
      return;
    }
#endif
    Span{0, count}.Set(pixels, color);
  }

  // Copies the span's pixels from `source`, which holds the pixels from `sourceLeft` on.
  void Copy(QRgb* row, const QRgb* source, int sourceLeft) const {
    CopyRows(row, 0, source, 0, sourceLeft, 1);
  }

  // Copies the span's pixels on `rows` rows, `stride` pixels apart, from the rows of `source`,
  // `sourceStride` pixels apart, which hold the pixels from `sourceLeft` on.
  void CopyRows(QRgb* row, qsizetype stride, const QRgb* source, qsizetype sourceStride,
                int sourceLeft, int rows) const {
    if (Left >= Right) return;
    const QRgb* from = source + (Left - sourceLeft);
    QRgb* to = row + Left;
    const int count = Right - Left;
#if defined(__SSE2__)
    // A glyph's or a text cell's rows are short, where a call to the C library's copy costs more
    // than the copy: four pixels a load and store, the last pair overlapping the one before; up to
    // 24 pixels with a fixed number of them a row, as a label's are.
    using Copying = void (*)(QRgb*, qsizetype, const QRgb*, qsizetype, int, int);
    static constexpr Copying byFours[] = {CopyFours<1>, CopyFours<2>, CopyFours<3>,
                                          CopyFours<4>, CopyFours<5>, CopyFours<6>};
    if (const int fours = (count + 3) / 4; fours <= 6)
      return byFours[fours - 1](to, stride, from, sourceStride, count, rows);
    // A large glyph's rows: sixteen pixels a turn, the last sixteen overlapping the ones before.
    if (count >= 16) {
      for (int y = 0; y < rows; ++y, to += stride, from += sourceStride) {
        for (int x = 0; x < count - 16; x += 16) CopySixteen(to + x, from + x);
        CopySixteen(to + count - 16, from + count - 16);
      }
      return;
    }
    if (count >= 4) {
      for (int y = 0; y < rows; ++y, to += stride, from += sourceStride) {
        for (int x = 0; x < count - 4; x += 4)
          _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + count - 4),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + count - 4)));
      }
      return;
    }
#endif
    for (int y = 0; y < rows; ++y, to += stride, from += sourceStride)
      std::copy(from, from + count, to);
  }

 private:
#if defined(__SSE2__)
  static void CopySixteen(QRgb* to, const QRgb* from) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4));
    const __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
    const __m128i fourth = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), second);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), third);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 12), fourth);
  }

  // Rows of `count` pixels, more than 4 x (Fours - 1) and at most 4 x Fours, in `Fours` loads and
  // stores; rows shorter than four pixels one pixel at a time.
  template <int Fours>
  static void CopyFours(QRgb* to, qsizetype stride, const QRgb* from, qsizetype sourceStride,
                        int count, int rows) {
    if (count < 4) {
      for (int y = 0; y < rows; ++y, to += stride, from += sourceStride)
        for (int x = 0; x < count; ++x) to[x] = from[x];
      return;
    }
    for (int y = 0; y < rows; ++y, to += stride, from += sourceStride) {
      for (int x = 0; x < 4 * (Fours - 1); x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + count - 4),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + count - 4)));
    }
  }
#endif
};

}  // namespace zahlwerk
