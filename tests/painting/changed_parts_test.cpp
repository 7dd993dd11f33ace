// A tick on a plain pixel buffer against pictures worked out here from the geometry: from any tip
// to any other, the buffer holds the empty ticket with exactly the new tip's crosses set, and the
// runs of the changed numbers hold every pixel that differs between the two.
#include "painting/changed_parts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/geometry.hpp"
#include "painting/painting.hpp"
#include "support/in_stroke.hpp"
#include "support/owned_buffer.hpp"

namespace zahlwerk {
namespace {

TEST(ChangedNumbers, AreTheNumbersInOneTipOnlyThoseGoingFirst) {
  struct TCase {
    const char* What;
    TTip Before;
    TTip After;
    std::vector<int> Changed;
  };
  const std::vector<TCase> cases = {
      {"from the empty tip", {}, {{1, 7, 43, 49, 25, 13}}, {1, 7, 43, 49, 25, 13}},
      {"to the empty tip", {{2, 9, 16, 23, 30, 37}}, {}, {2, 9, 16, 23, 30, 37}},
      {"both empty", {}, {}, {}},
      {"the same numbers in another order", {{1, 2, 3, 4, 5, 6}}, {{6, 5, 4, 3, 2, 1}}, {}},
      {"two kept", {{1, 2, 3, 4, 5, 6}}, {{3, 9, 1, 10, 11, 12}}, {2, 4, 5, 6, 9, 10, 11, 12}},
      {"none kept",
       {{1, 2, 3, 4, 5, 6}},
       {{7, 8, 9, 10, 11, 49}},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 49}},
  };
  for (const auto& [what, before, after, changed] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(ChangedNumbers(before, after), changed);
  }
}

// The buffer as a whole paint of `tip` over the empty ticket `empty` gives it.
TOwnedBuffer Crossed(const TOwnedBuffer& empty, const TTicketLayout& layout, const TTip& tip) {
  TOwnedBuffer expected = empty;
  if (tip.IsEmpty()) return expected;
  for (int y = 0; y < layout.Height; ++y)
    for (int x = 0; x < layout.Width; ++x)
      for (const int number : tip.Slots)
        for (const TStroke& stroke : layout.Crosses[number - 1])
          if (InStroke(stroke.From, stroke.To, CrossPenWidth, x, y))
            expected.At(x, y) = PixelOf(CrossColor);
  return expected;
}

// A run of tips on the crosses saved from a picture of distinct pixels, at sizes where the crosses
// of neighbouring cells share pixels and where they do not.
TEST(ChangeCrosses, GiveTheCrossesThatGoTheirPixelsBackAndSetTheNewTipsCrosses) {
  const std::vector<TTip> tips = {
      {}, {{1, 2, 8, 9, 25, 49}},    {{2, 3, 9, 10, 26, 48}}, {{3, 2, 10, 9, 48, 26}},
      {}, {{7, 13, 22, 31, 40, 49}}, {{1, 7, 43, 49, 25, 13}}};
  for (const auto& [width, height] :
       {std::pair{0, 0}, {5, 5}, {12, 12}, {35, 35}, {36, 47}, {236, 236}, {300, 40}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const TTicketLayout layout(width, height);
    const TOwnedBuffer empty(width, height, 0x10000000);
    TOwnedBuffer buffer = empty;
    const TCrossPixels crosses = TCrossPixels(buffer.View(), layout.Crosses, CrossPenWidth);
    for (std::size_t tip = 1; tip < tips.size(); ++tip) {
      SCOPED_TRACE(tip);
      const TOwnedBuffer before = Crossed(empty, layout, tips[tip - 1]);
      const TOwnedBuffer after = Crossed(empty, layout, tips[tip]);
      ChangeCrosses(crosses, buffer.View(), tips[tip - 1], tips[tip]);
      ASSERT_EQ(buffer.Store, after.Store);
      std::vector<bool> changed(buffer.Store.size());
      for (const TRun& run : crosses.Runs(ChangedNumbers(tips[tip - 1], tips[tip])))
        for (int x = run.Left; x < run.Right; ++x)
          changed[static_cast<std::size_t>(run.Row * (width + TOwnedBuffer::Padding) + x)] = true;
      for (std::size_t pixel = 0; pixel < changed.size(); ++pixel)
        ASSERT_TRUE(changed[pixel] || before.Store[pixel] == after.Store[pixel]) << pixel;
    }
  }
}

}  // namespace
}  // namespace zahlwerk
