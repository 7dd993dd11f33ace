// The ticket paint on a canvas that records every call with the drawing state it was made in.
// Its font has simple metrics: the cell height is Height when positive, 5/4 of the em when
// negative and 13 for the default size; every character advances by half the cell height.
#include "painting/painting.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/geometry.hpp"
#include "support/ticket_236.hpp"

namespace zahlwerk {
namespace {

enum class Call { Rectangle, TextOut, TextWidth, TextHeight, MoveTo, LineTo };

// The pen, brush colour and font are copies taken at the moment of the call, so a later change of
// the canvas state leaves earlier records as they were. Arguments a call does not have stay 0.
struct Record {
  Call Kind;
  std::array<int, 4> Arguments{};
  std::string Text;
  TPen Pen;
  TColor BrushColor;
  TFont Font;
};

// Stands in for a real canvas: nothing is drawn, and each override first notes the call and then,
// where it moves the pen, updates PenPos. Text sizes come from the font set at that moment, so the
// fitting and the label positions can be worked out by hand.
class RecordingCanvas final : public TCanvas {
 public:
  std::vector<Record> Calls;

  void Rectangle(int x1, int y1, int x2, int y2) override {
    Note(Call::Rectangle, {x1, y1, x2, y2});
  }
  void TextOut(int x, int y, std::string_view text) override {
    Note(Call::TextOut, {x, y}, text);
    // The pen ends to the right of the text by its width: "49" in a 20 high font moves it 20 on
    // from x.
    PenPos = {x + Width(text), y};
  }
  int TextWidth(std::string_view text) override {
    Note(Call::TextWidth, {}, text);
    return Width(text);
  }
  int TextHeight(std::string_view text) override {
    Note(Call::TextHeight, {}, text);
    return CellHeight();
  }
  void MoveTo(int x, int y) override {
    Note(Call::MoveTo, {x, y});
    PenPos = {x, y};
  }
  void LineTo(int x, int y) override {
    // A line's start is in no argument of LineTo, so it is read from PenPos, which still holds the
    // last position here. Noting the call after moving the pen would record the end point twice.
    Note(Call::LineTo, {PenPos.X, PenPos.Y, x, y});
    PenPos = {x, y};
  }

  // Keeps the order of the calls, so a position in the result tells the how-manieth call of that
  // kind it was. The tests rely on this to pair records with numbers and slots.
  std::vector<Record> Only(Call kind) const {
    std::vector<Record> selected;
    for (const Record& record : Calls)
      if (record.Kind == kind) selected.push_back(record);
    return selected;
  }

 private:
  int CellHeight() const {
    if (Font.Height > 0) return Font.Height;
    // A negative height is an em, which the cell exceeds by a quarter: -16 gives 20.
    if (Font.Height < 0) return -Font.Height * 5 / 4;
    return 13;
  }
  int Width(std::string_view text) const {
    // Multiplies before halving, so the odd half pixel is lost once for the whole text and not per
    // character: at a cell height of 13 one character is 6 wide and two are 13, not 12.
    return static_cast<int>(text.size()) * CellHeight() / 2;
  }
  void Note(Call kind, std::array<int, 4> arguments, std::string_view text = {}) {
    Calls.push_back({kind, arguments, std::string(text), Pen, Brush.Color, Font});
  }
};

RecordingCanvas Paint(int width, int height, const TTip& tip) {
  RecordingCanvas canvas;
  PaintTicket(canvas, TTicketLayout(width, height), tip);
  return canvas;
}

// Where a label starts on the 236 x 236 ticket, with this canvas's 20-pixel labels, 10 pixels
// wide a digit: centred on its cell's centre, (2k + 1) x 236 / 14 on either axis, and rounded.
constexpr std::array<int, 7> OneDigitLeft236 = {12, 46, 79, 113, 147, 180, 214};
constexpr std::array<int, 7> TwoDigitsLeft236 = {7, 41, 74, 108, 142, 175, 209};
constexpr std::array<int, 7> LabelTop236 = TwoDigitsLeft236;

TEST(PaintTicket, FramesTheWholeSurfaceThenDrawsTheFortyNineCellsRowByRow) {
  const RecordingCanvas canvas = Paint(236, 236, TTip{});
  const std::vector<Record> boxes = canvas.Only(Call::Rectangle);
  ASSERT_EQ(boxes.size(), 50u);
  EXPECT_EQ(boxes[0].Arguments, (std::array{0, 0, 236, 236}));
  EXPECT_EQ(canvas.Calls.front().Kind, Call::Rectangle);

  const std::vector<Record> labels = canvas.Only(Call::TextOut);
  ASSERT_EQ(labels.size(), 49u);
  for (int number = 1; number <= 49; ++number) {
    SCOPED_TRACE(number);
    const auto [left, right] = Edges236[ColumnOf(number)];
    const auto [top, bottom] = Edges236[RowOf(number)];
    const Record& box = boxes[number];
    EXPECT_EQ(box.Arguments, (std::array{left, top, right, bottom}));
    EXPECT_EQ(box.Pen.Color, clRed);
    EXPECT_EQ(box.Pen.Width, 1);
    EXPECT_EQ(box.BrushColor, clWhite);

    const Record& label = labels[number - 1];
    EXPECT_EQ(label.Text, std::to_string(number));
    EXPECT_EQ(label.Font.Name, "Arial");
    EXPECT_EQ(label.Font.Color, clRed);
    EXPECT_EQ(label.Font.Height, 20);
    const auto& lefts = number < 10 ? OneDigitLeft236 : TwoDigitsLeft236;
    EXPECT_EQ(label.Arguments[0], lefts[ColumnOf(number)]);
    EXPECT_EQ(label.Arguments[1], LabelTop236[RowOf(number)]);
  }
}

TEST(PaintTicket, FramesTheWholeSurfaceOfAnyShape) {
  for (const auto& [width, height] : {std::pair{300, 120}, std::pair{90, 400}, std::pair{7, 7}}) {
    const std::vector<Record> boxes = Paint(width, height, TTip{}).Only(Call::Rectangle);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].Arguments, (std::array{0, 0, width, height})) << width << " x " << height;
  }
}

// A box is filled white: its label must come after it, or the fill would cover it.
TEST(PaintTicket, DrawsEachLabelOverItsBox) {
  const RecordingCanvas canvas = Paint(236, 236, TTip{});
  int boxes = 0;
  int labels = 0;
  for (const Record& call : canvas.Calls) {
    if (call.Kind == Call::Rectangle && boxes++ > 0) {
      EXPECT_EQ(labels, boxes - 2) << "box " << boxes - 1 << " comes after its label";
    }
    if (call.Kind == Call::TextOut) {
      ++labels;
      EXPECT_EQ(labels, boxes - 1) << "label " << call.Text << " comes before its box";
    }
  }
  EXPECT_EQ(labels, 49);
}

TEST(PaintTicket, CrossesTheTipInItsOrderFallingStrokeFirst) {
  // The numbers are deliberately out of order: a paint that sorted them would cross 1 first, where
  // the strokes of 49 are expected.
  const TTip tip{{49, 1, 25, 7, 43, 13}};
  const RecordingCanvas canvas = Paint(236, 236, tip);
  const std::vector<Record> strokes = canvas.Only(Call::LineTo);
  ASSERT_EQ(strokes.size(), 12u);
  EXPECT_EQ(canvas.Only(Call::MoveTo).size(), 12u);
  // The crosses come after all the labels, so they lie on top of them.
  EXPECT_EQ(canvas.Calls.back().Kind, Call::LineTo);
  for (int slot = 1; slot <= 6; ++slot) {
    SCOPED_TRACE(slot);
    const auto [left, right] = Edges236[ColumnOf(tip[slot])];
    const auto [top, bottom] = Edges236[RowOf(tip[slot])];
    // Slots count from 1 and each has two strokes: slot 1 owns strokes 0 and 1, slot 6 owns 10 and
    // 11.
    const Record& falling = strokes[2 * (slot - 1)];
    const Record& rising = strokes[2 * (slot - 1) + 1];
    EXPECT_EQ(falling.Arguments, (std::array{left, top, right, bottom}));
    EXPECT_EQ(rising.Arguments, (std::array{left, bottom, right, top}));
    for (const Record& stroke : {falling, rising}) {
      EXPECT_EQ(stroke.Pen.Color, clBlue);
      EXPECT_EQ(stroke.Pen.Width, 3);
    }
  }
}

TEST(PaintTicket, TheEmptyTipHasNoStrokes) {
  const RecordingCanvas canvas = Paint(236, 236, TTip{});
  EXPECT_TRUE(canvas.Only(Call::MoveTo).empty());
  EXPECT_TRUE(canvas.Only(Call::LineTo).empty());
  EXPECT_EQ(canvas.Calls.back().Kind, Call::TextOut);
}

TEST(PaintTicket, SetsItsWholeStateOnEveryCall) {
  RecordingCanvas canvas;
  canvas.Pen = {.Color = clBlue, .Width = 3};
  canvas.Brush.Color = clBlue;
  canvas.Font.Name = "Courier";
  canvas.Font.Height = 40;
  const TTicketLayout layout(236, 236);
  PaintTicket(canvas, layout, TTip{{1, 2, 3, 4, 5, 6}});
  PaintTicket(canvas, layout, TTip{});
  const Record secondFrame = canvas.Only(Call::Rectangle)[50];
  EXPECT_EQ(secondFrame.Arguments, (std::array{0, 0, 236, 236}));
  EXPECT_EQ(secondFrame.Pen.Color, clRed);
  EXPECT_EQ(secondFrame.Pen.Width, 1);
  EXPECT_EQ(secondFrame.BrushColor, clWhite);
  EXPECT_EQ(canvas.Only(Call::TextOut)[49].Font.Height, 20);
  EXPECT_EQ(canvas.Only(Call::TextOut)[49].Font.Name, "Arial");
}

struct FittingCase {
  const char* Name;
  int Width;
  int Height;
  // The font height at each measurement of "88", in order, then at the labels.
  std::vector<int> MeasuredHeights;
  // The height after the last adjustment, which no measurement follows and so only the labels
  // show. A 0 is the default size.
  int LabelHeight;
};

class FontFitting : public testing::TestWithParam<FittingCase> {};

TEST_P(FontFitting, FollowsTheHeightThenWidthChecks) {
  const FittingCase& fitting = GetParam();
  const RecordingCanvas canvas = Paint(fitting.Width, fitting.Height, TTip{});
  std::vector<int> measured;
  std::vector<Call> kinds;
  for (const Record& record : canvas.Calls) {
    // No label reads "88", as the numbers end at 49, so this text picks out the fitting's own
    // measurements.
    if (record.Text != "88") continue;
    measured.push_back(record.Font.Height);
    kinds.push_back(record.Kind);
  }
  EXPECT_EQ(measured, fitting.MeasuredHeights);
  // One measurement of each kind, in this order: the width is taken at the height already
  // corrected, and the size is not measured again after the width check.
  EXPECT_EQ(kinds, (std::vector{Call::TextHeight, Call::TextWidth}));
  for (const Record& label : canvas.Only(Call::TextOut))
    EXPECT_EQ(label.Font.Height, fitting.LabelHeight);
}

// At 96 pixels per inch a size of -20 is a height of 27 and -15 one of 20. On 236 x 236 the
// height check brings -20 down to -15 and "88" is then 20 wide, within 0.6 of the column.
// On 70 x 700 the columns are 10 wide: -60 becomes -45, then the width check gives -4.
// A row of 5 pixels rounds the first size to 0, the default; so does a column of 1 pixel at
// the width check.
INSTANTIATE_TEST_SUITE_P(Surfaces, FontFitting,
                         testing::Values(FittingCase{"Default", 236, 236, {27, 20}, 20},
                                         FittingCase{"WideAndLow", 2000, 236, {27, 20}, 20},
                                         FittingCase{"NarrowAndTall", 70, 700, {80, 60}, 5},
                                         FittingCase{"FiveHigh", 236, 5, {0, 0}, 0},
                                         FittingCase{"WidthRoundsToZero", 7, 700, {80, 60}, 0}),
                         [](const testing::TestParamInfo<FittingCase>& info) {
                           // GoogleTest makes this part of the test's name, so it must be unique
                           // and free of spaces and punctuation.
                           return info.param.Name;
                         });

TEST(FitFont, HoldsTheSizeNegative) {
  RecordingCanvas canvas;
  const TCellMetrics metrics = CellMetrics(236, 236);
  FitFont(canvas, metrics.RowHeight, metrics.ColWidth);
  // A negative size goes with a positive height: at 96 pixels per inch the labels' height of 20 is
  // 20 * 72 / 96 = 15 points.
  EXPECT_EQ(canvas.Font.Size(), -15);
}

TEST(PaintTicket, BothMetricsZeroRunsToTheEnd) {
  RecordingCanvas canvas;
  PaintTicket(canvas, TTicketLayout(0, 0, {}), TTip{{1, 2, 3, 4, 5, 49}});
  const std::vector<Record> boxes = canvas.Only(Call::Rectangle);
  ASSERT_EQ(boxes.size(), 50u);
  for (const Record& box : boxes) EXPECT_EQ(box.Arguments, (std::array{0, 0, 0, 0}));
  const std::vector<Record> labels = canvas.Only(Call::TextOut);
  ASSERT_EQ(labels.size(), 49u);
  // The default cell is 13 high, so a one-digit label is 6 wide and a two-digit one 13.
  EXPECT_EQ(labels[0].Arguments[0], -3);
  EXPECT_EQ(labels[0].Arguments[1], -6);
  EXPECT_EQ(labels[48].Arguments[0], -6);
  for (const Record& label : labels) EXPECT_EQ(label.Font.Height, 0);
  const std::vector<Record> strokes = canvas.Only(Call::LineTo);
  ASSERT_EQ(strokes.size(), 12u);
  for (const Record& stroke : strokes) EXPECT_EQ(stroke.Arguments, (std::array{0, 0, 0, 0}));
}

}  // namespace
}  // namespace zahlwerk
