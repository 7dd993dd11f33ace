// The record of drawing operations that tells the screen which parts of the bitmap a paint changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics/change_tracker_p.hpp"

namespace zahlwerk {
namespace {

using Operation = ChangeTracker::Operation;
using Parts = std::vector<TRect>;

// Handed to each factory and to Record and Take as the bounds. The expected parts below are
// clipped to these 100 by 80 pixels, so another size would change them.
constexpr TRect Bitmap{0, 0, 100, 80};
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Blue = 0xFF0000FF;

// Its part is the whole bitmap, so a background that differs from the previous paint's marks
// everything as changed.
Operation Background(QRgb interior = White) {
  return ChangeTracker::Rectangle(Bitmap, 0, 0, 100, 80, Red, interior, 1);
}
// Right and bottom are exclusive, so Box(10, 10) has the part {10, 10, 20, 20}.
Operation Box(int left, int top, QRgb interior = White) {
  return ChangeTracker::Rectangle(Bitmap, left, top, left + 10, top + 10, Red, interior, 1);
}

// A paint: the background, then `operations`.
void Paint(ChangeTracker& tracker, const std::vector<Operation>& operations,
           QRgb background = White) {
  // Nothing opens a paint explicitly: the Take before it closed the last one. Recording twice
  // without a Take between would make one long paint.
  tracker.Record(Background(background), Bitmap);
  for (const Operation& operation : operations) tracker.Record(operation, Bitmap);
}

TEST(ChangeTrackerOperations, PartsAreWhatEachMaySetInsideTheBitmap) {
  EXPECT_EQ(ChangeTracker::Rectangle(Bitmap, -5, 70, 20, 200, Red, White, 1).Part,
            (TRect{0, 70, 20, 80}));
  // A one-pixel line reaches its end pixel's column and row at most; a pen three wide two pixels
  // beyond the end pixels' centres.
  EXPECT_EQ(ChangeTracker::Line(Bitmap, {10, 20}, {5, 30}, Blue, 1).Part, (TRect{5, 20, 11, 31}));
  // Left is 5 - 2 = 3 and right 10 + 2 + 1 = 13, the extra one because the edge is exclusive; top
  // and bottom likewise give 18 and 33.
  EXPECT_EQ(ChangeTracker::Line(Bitmap, {10, 20}, {5, 30}, Blue, 3).Part, (TRect{3, 18, 13, 33}));
  // Unclipped this would be {-1, -1, 101, 81}, so all four edges are cut back to the bitmap.
  EXPECT_EQ(ChangeTracker::Line(Bitmap, {1, 1}, {98, 78}, Blue, 3).Part, Bitmap);
  // The part comes from the cell in the last argument, not from the anchor: its top is 4 although
  // the text is placed at 5.
  EXPECT_EQ(ChangeTracker::Text(Bitmap, 90, 5, "49", White, Red, 1, {90, 4, 120, 20}).Part,
            (TRect{90, 4, 100, 20}));
}

TEST(ChangeTrackerOperations, AreTheSameOnlyWithAllTheirArgumentsTheSame) {
  const Operation text = ChangeTracker::Text(Bitmap, 1, 2, "49", White, Red, 7, {1, 2, 9, 9});
  EXPECT_TRUE(text.SameAs(ChangeTracker::Text(Bitmap, 1, 2, "49", White, Red, 7, {1, 2, 9, 9})));
  EXPECT_FALSE(text.SameAs(ChangeTracker::Text(Bitmap, 1, 2, "48", White, Red, 7, {1, 2, 9, 9})));
  // Text, colours and cell agree here; the number before the cell alone must tell the two apart.
  EXPECT_FALSE(text.SameAs(ChangeTracker::Text(Bitmap, 1, 2, "49", White, Red, 8, {1, 2, 9, 9})));
  EXPECT_FALSE(text.SameAs(ChangeTracker::Text(Bitmap, 1, 2, "49", Blue, Red, 7, {1, 2, 9, 9})));
  EXPECT_FALSE(ChangeTracker::Line(Bitmap, {1, 1}, {5, 5}, Blue, 1)
                   .SameAs(ChangeTracker::Line(Bitmap, {1, 1}, {5, 5}, Blue, 3)));
  // Too long to keep: never the same, so never left out of the changes.
  const std::string longText(9, '8');
  // Compared with itself below, so nothing but its nine characters can make the answer false.
  const Operation longOne = ChangeTracker::Text(Bitmap, 1, 2, longText, White, Red, 7, {});
  EXPECT_FALSE(longOne.SameAs(longOne));
}

TEST(ChangeTracker, AfterAChangeOfSizeAllOfItChangedOnce) {
  ChangeTracker tracker;
  tracker.ChangeAll(Bitmap);
  Paint(tracker, {Box(10, 10)});
  EXPECT_EQ(tracker.Take(Bitmap), (Parts{Bitmap}));
  // Nothing was recorded since the last Take. That counts as no change, not as a paint that left
  // everything out.
  EXPECT_EQ(tracker.Take(Bitmap), Parts{});
}

TEST(ChangeTracker, TheSamePaintAgainChangesNothing) {
  ChangeTracker tracker;
  Paint(tracker, {Box(10, 10), Box(30, 10)});
  // The result is dropped on purpose: the call ends the first paint and makes it the one the next
  // is compared with.
  tracker.Take(Bitmap);
  Paint(tracker, {Box(10, 10), Box(30, 10)});
  EXPECT_EQ(tracker.Take(Bitmap), Parts{});
}

TEST(ChangeTracker, AnOperationThatDiffersChangesItsPartAndThePreviousOnes) {
  ChangeTracker tracker;
  Paint(tracker, {Box(10, 10), Box(30, 10), Box(50, 10)});
  tracker.Take(Bitmap);
  Paint(tracker, {Box(10, 10), Box(30, 40), Box(50, 10)});
  // Operations are compared by their place in the paint. Only the third differs, and it yields its
  // new part first, then the part it had before; the order matters to this comparison.
  EXPECT_EQ(tracker.Take(Bitmap), (Parts{{30, 40, 40, 50}, {30, 10, 40, 20}}));
}

TEST(ChangeTracker, AShorterPaintChangesWhatItLeavesOutAndALongerOneWhatItAdds) {
  ChangeTracker tracker;
  Paint(tracker, {Box(10, 10), Box(30, 10)});
  tracker.Take(Bitmap);
  Paint(tracker, {Box(10, 10)});
  EXPECT_EQ(tracker.Take(Bitmap), (Parts{{30, 10, 40, 20}}));
  Paint(tracker, {Box(10, 10), Box(60, 60)});
  const Parts added = tracker.Take(Bitmap);
  // The baseline is now the shorter paint. Only the added box's presence and the unchanged box's
  // absence are checked, so other parts may be named too.
  EXPECT_NE(std::find(added.begin(), added.end(), TRect{60, 60, 70, 70}), added.end());
  EXPECT_EQ(std::find(added.begin(), added.end(), TRect{10, 10, 20, 20}), added.end());
}

TEST(ChangeTracker, ADifferentBackgroundChangesAllOfIt) {
  ChangeTracker tracker;
  Paint(tracker, {Box(10, 10)});
  tracker.Take(Bitmap);
  Paint(tracker, {Box(10, 10)}, Blue);
  EXPECT_EQ(tracker.Take(Bitmap), (Parts{Bitmap}));
}

TEST(ChangeTracker, APartInsideOneAlreadyChangedIsNotNamedAgain) {
  ChangeTracker tracker;
  Paint(tracker, {Box(10, 10)});
  tracker.Take(Bitmap);
  Paint(tracker, {Box(10, 10, Blue), Box(12, 12, Blue)});
  // The second box overlaps the first but sticks out to 22, so both stay. The first box's old part
  // equals its new one and appears once.
  EXPECT_EQ(tracker.Take(Bitmap), (Parts{{10, 10, 20, 20}, {12, 12, 22, 22}}));
  Paint(tracker, {Box(10, 10), ChangeTracker::Rectangle(Bitmap, 12, 12, 15, 15, Red, White, 1)});
  // The small rectangle {12, 12, 15, 15} lies inside the first part and is dropped, while the blue
  // box it replaces still adds {12, 12, 22, 22}.
  EXPECT_EQ(tracker.Take(Bitmap), (Parts{{10, 10, 20, 20}, {12, 12, 22, 22}}));
}

TEST(ChangeTracker, ManyScatteredPartsBecomeAllOfIt) {
  ChangeTracker tracker;
  std::vector<Operation> dots;
  // This gives 40 rows of 10 dots, 400 parts with none inside another. They touch only the left
  // fifth of the bitmap, yet the answer is all of it.
  for (int y = 0; y < 80; y += 2)
    for (int x = 0; x < 20; x += 2)
      dots.push_back(ChangeTracker::Line(Bitmap, {x, y}, {x + 1, y}, Blue, 1));
  Paint(tracker, {});
  tracker.Take(Bitmap);
  Paint(tracker, dots);
  EXPECT_EQ(tracker.Take(Bitmap), (Parts{Bitmap}));
}

TEST(ChangeTracker, APaintTooLongToKeepChangesAllOfItNextTime) {
  ChangeTracker tracker;
  // With the background this makes 5001 operations. The second paint is identical, so only the
  // length of the record can cause the full change expected below.
  const std::vector<Operation> many(5000, Box(10, 10));
  Paint(tracker, many);
  tracker.Take(Bitmap);
  Paint(tracker, many);
  EXPECT_EQ(tracker.Take(Bitmap), (Parts{Bitmap}));
}

}  // namespace
}  // namespace zahlwerk
