// What the system can give is read against the kernel's own count; a picture that would not fit
// is refused without its pages being touched.
#include "platform/graphics/available_memory.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/graphics/bitmap.hpp"

namespace zahlwerk {
namespace {

// MemAvailable from /proc/meminfo in bytes, or 0 where it cannot be read.
std::int64_t AvailableBytes() {
  std::ifstream counts("/proc/meminfo");
  for (std::string line; std::getline(counts, line);)
    if (line.rfind("MemAvailable:", 0) == 0) return std::stoll(line.substr(13)) * 1024;
  return 0;
}

// The count moves while the test runs, so each case keeps a factor of two from it.
TEST(AvailableMemory, FitsWhatTheKernelCountsAsAvailableAndNoMore) {
  const std::int64_t available = AvailableBytes();
  if (available == 0) GTEST_SKIP() << "no MemAvailable in /proc/meminfo";
  EXPECT_TRUE(FitsInAvailableMemory(0));
  EXPECT_TRUE(FitsInAvailableMemory(4096));
  EXPECT_TRUE(FitsInAvailableMemory(available / 2));
  EXPECT_FALSE(FitsInAvailableMemory(available * 2));
  EXPECT_FALSE(FitsInAvailableMemory(INT64_MAX));
}

// Linux grants an allocation of most of the available memory and kills the program that fills it
// once others have taken their share; the bitmap, which takes as much again on screen, asks for
// none of it.
TEST(AvailableMemory, ABitmapThatWouldNotFitTwiceIsRefused) {
  const std::int64_t available = AvailableBytes();
  if (available == 0) GTEST_SKIP() << "no MemAvailable in /proc/meminfo";
  const int side = static_cast<int>(std::sqrt(0.6 * static_cast<double>(available) / 4));
  TBitmap bitmap;
  bitmap.SetSize(20, 10);
  try {
    bitmap.SetSize(side, side);
    FAIL() << "a bitmap of " << side << " x " << side << " pixels was made";
  } catch (const EOutOfResources& error) {
    EXPECT_NE(std::string(error.what()).find("out of memory"), std::string::npos) << error.what();
  }
  EXPECT_EQ(bitmap.Width(), 20);
  EXPECT_EQ(bitmap.Height(), 10);
}

}  // namespace
}  // namespace zahlwerk
