// The copy of pixel rows with stores that pass the caches: exactly the rows asked for, whatever the
// alignment of either end, the width and the strides, and nothing beside them.
#include "platform/graphics/streaming_copy.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zahlwerk {
namespace {

constexpr std::uint32_t Untouched = 0xDEADBEEF;

struct Block {
  int TargetOffset;
  int SourceOffset;
  int Width;
  int Height;
  std::ptrdiff_t TargetStride;
  std::ptrdiff_t SourceStride;
};

// Copies `block` between two buffers of distinct pixels and checks every pixel of the target.
void CheckCopy(const Block& block) {
  const std::size_t rows = static_cast<std::size_t>(block.Height) + 1;
  std::vector<std::uint32_t> source(block.SourceOffset + rows * block.SourceStride + 16);
  for (std::size_t index = 0; index < source.size(); ++index)
    source[index] = 0x01000000u + static_cast<std::uint32_t>(index);
  std::vector<std::uint32_t> target(block.TargetOffset + rows * block.TargetStride + 16, Untouched);
  StreamRows(target.data() + block.TargetOffset, block.TargetStride,
             source.data() + block.SourceOffset, block.SourceStride, block.Width, block.Height);
  for (std::size_t index = 0; index < target.size(); ++index) {
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(index) - block.TargetOffset;
    const std::ptrdiff_t row = offset >= 0 ? offset / block.TargetStride : -1;
    const std::ptrdiff_t column = offset - row * block.TargetStride;
    const bool copied = row >= 0 && row < block.Height && column < block.Width;
    const std::uint32_t expected =
        copied ? source[block.SourceOffset + row * block.SourceStride + column] : Untouched;
    ASSERT_EQ(target[index], expected)
        << "pixel " << index << " of a copy of " << block.Width << " x " << block.Height
        << " from offset " << block.SourceOffset << " to offset " << block.TargetOffset
        << ", strides " << block.SourceStride << " and " << block.TargetStride;
  }
}

// Every place of the target's first pixel in a cache line, widths from none to more than four
// lines, and strides that leave the rows' starts at every alignment.
TEST(StreamRows, CopiesExactlyTheRowsAtEveryAlignmentWidthAndStride) {
  for (int targetOffset = 0; targetOffset < 17; ++targetOffset)
    for (const int sourceOffset : {0, 1, 3})
      for (int width = 0; width <= 70; ++width)
        for (const int extra : {0, 1, 7}) {
          CheckCopy({.TargetOffset = targetOffset,
                     .SourceOffset = sourceOffset,
                     .Width = width,
                     .Height = 3,
                     .TargetStride = width + extra + 3,
                     .SourceStride = width + extra});
        }
}

TEST(StreamRows, CopiesNothingForNoRowsOrNoPixels) {
  CheckCopy({.TargetOffset = 5,
             .SourceOffset = 0,
             .Width = 40,
             .Height = 0,
             .TargetStride = 41,
             .SourceStride = 40});
  CheckCopy({.TargetOffset = 5,
             .SourceOffset = 0,
             .Width = 0,
             .Height = 4,
             .TargetStride = 9,
             .SourceStride = 3});
}

}  // namespace
}  // namespace zahlwerk
