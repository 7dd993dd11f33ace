// Runs of pixels: a run set or a span's rows copied touch exactly their pixels, at every length
// up to well past the fixed-count copies, the sixteen-pixel turns and the two-store runs, on one
// row or several.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/span_p.hpp"

namespace zahlwerk {
namespace {

constexpr QRgb Untouched = 0xDEADBEEF;
constexpr QRgb Color = 0xFF123456;

// A span's rows, `stride` pixels apart in the target and `sourceStride` in the source, copied
// between buffers of distinct pixels; every pixel of the target checked.
void CheckCopy(const Span& span, int rows, qsizetype stride, qsizetype sourceStride) {
  constexpr int SourceLeft = 2;
  std::vector<QRgb> source(static_cast<std::size_t>(sourceStride) * rows + 64);
  for (std::size_t index = 0; index < source.size(); ++index)
    source[index] = 0x01000000u + static_cast<QRgb>(index);
  std::vector<QRgb> target(static_cast<std::size_t>(stride) * rows + 64, Untouched);
  span.CopyRows(target.data(), stride, source.data(), sourceStride, SourceLeft, rows);
  for (std::size_t index = 0; index < target.size(); ++index) {
    const qsizetype row = static_cast<qsizetype>(index) / stride;
    const int column = static_cast<int>(static_cast<qsizetype>(index) % stride);
    const bool copied = row < rows && column >= span.Left && column < span.Right;
    const QRgb expected = copied ? source[row * sourceStride + (column - SourceLeft)] : Untouched;
    ASSERT_EQ(target[index], expected)
        << "pixel " << index << " of a copy of columns " << span.Left << " to " << span.Right
        << " on " << rows << " rows, strides " << stride << " and " << sourceStride;
  }
}

TEST(SpanCopyRows, CopiesExactlyTheSpanOnEveryRowAtEveryLength) {
  for (int left = 2; left <= 5; ++left) {
    for (int count = 0; count <= 80; ++count) {
      CheckCopy({left, left + count}, 1, 128, 128);
      CheckCopy({left, left + count}, 3, 101, 97);
    }
  }
}

TEST(SpanSetRun, SetsExactlyItsPixelsAtEveryLength) {
  for (int count = 0; count <= 20; ++count) {
    std::vector<QRgb> row(32, Untouched);
    Span::SetRun(row.data() + 3, count, Color);
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(row[x], x >= 3 && x < 3 + count ? Color : Untouched) << x << " of " << count;
  }
}

}  // namespace
}  // namespace zahlwerk
