#pragma once
// A pixel buffer that owns its pixels, each different from the others, for the tests of the pixel
// work; every row is followed by a few pixels that are not the buffer's, which must stay as they
// are.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pixels/pixels.hpp"

namespace zahlwerk {

struct TOwnedBuffer {
  static constexpr int Padding = 3;
  int Width;
  int Height;
  std::vector<std::uint32_t> Store;

  TOwnedBuffer(int width, int height, std::uint32_t base)
      : Width(width), Height(height), Store(static_cast<std::size_t>((width + Padding) * height)) {
    for (std::size_t index = 0; index < Store.size(); ++index)
      Store[index] = base + static_cast<std::uint32_t>(index);
  }
  TPixelBuffer View() {
    return {Store.data(), Width, Height,
            static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)) * (Width + Padding)};
  }
  std::uint32_t& At(int x, int y) {
    return Store[static_cast<std::size_t>(y * (Width + Padding) + x)];
  }
};

}  // namespace zahlwerk
