/*
 * Paints in layers: the frame, then each cell's box and label, then the crosses, which come last
 * because a box fills its interior with the brush. The font is fitted once before the cells, and
 * every label is then measured and drawn with it. Crosses are first collected as strokes, so other
 * code can ask for the same strokes without a canvas.
 */
#include "painting.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "geometry/geometry.hpp"

namespace zahlwerk {
namespace {

constexpr std::string_view MeasuringText = "88";

bool Holds(const TTip& tip, int number) {
  // Slot 1 alone marks a tip as empty, so the other slots must not count then.
  if (tip.IsEmpty()) return false;
  return std::find(tip.Slots.begin(), tip.Slots.end(), number) != tip.Slots.end();
}

// Shrinks the font in proportion when `extent` of the measuring text exceeds 0.6 of `metric`.
void ShrinkToFit(TFont& font, double metric, int extent) {
  if (LabelOverflows(metric, extent)) font.SetSize(ShrunkLabelSize(font.Size(), metric, extent));
}

class DecimalText {
 public:
  explicit DecimalText(int value)
      : Length(std::to_chars(Digits, Digits + sizeof Digits, value).ptr - Digits) {}
  std::string_view View() const { return {Digits, Length}; }

 private:
  // Digits must stay declared before Length: members initialise in declaration order, and the zero
  // fill would otherwise wipe the digits that Length's initialiser writes. Twelve characters hold
  // any 32-bit int, the longest taking 11.
  char Digits[12] = {};
  std::size_t Length;
};

}  // namespace

// The order matters, since the width is measured with the font already shrunk for height. At 96
// pixels per inch a row height of 100 gives size -60, so Height 80; that exceeds 60, and the size
// shrinks to -45, so Height 60.
void FitFont(TCanvas& canvas, double rowHeight, double colWidth) {
  canvas.Font.SetSize(FirstLabelSize(rowHeight));
  ShrinkToFit(canvas.Font, rowHeight, canvas.TextHeight(MeasuringText));
  ShrinkToFit(canvas.Font, colWidth, canvas.TextWidth(MeasuringText));
}

void PaintTicket(TCanvas& canvas, int width, int height, double rowHeight, double colWidth,
                 const TTip& tip) {
  // Canvas state persists, and PaintCrosses leaves its own pen behind, so pen and brush are set
  // anew here.
  canvas.Pen = {.Color = clRed, .Width = 1};
  canvas.Brush = {.Color = clWhite};
  const TRect frame = Frame(width, height);
  canvas.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);

  canvas.Font.Name = "Arial";
  canvas.Font.Color = clRed;
  FitFont(canvas, rowHeight, colWidth);

  const TTicketGeometry geometry(TCellMetrics{.RowHeight = rowHeight, .ColWidth = colWidth});
  for (int row = 0; row < GridSize; ++row) {
    for (int col = 0; col < GridSize; ++col) {
      const TRect box = geometry.CellBox(row, col);
      canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
      const DecimalText text(NumberAt(row, col));
      const int textHeight = canvas.TextHeight(text.View());
      const int textWidth = canvas.TextWidth(text.View());
      const TPoint anchor = geometry.LabelAnchor(row, col, textWidth, textHeight);
      canvas.TextOut(anchor.X, anchor.Y, text.View());
    }
  }

  PaintCrosses(canvas, rowHeight, colWidth, tip);
}

void PaintCrosses(TCanvas& canvas, double rowHeight, double colWidth, const TTip& tip) {
  if (tip.IsEmpty()) return;
  canvas.Pen = {.Color = CrossColor, .Width = CrossPenWidth};
  for (const TStroke& stroke : CrossStrokes(rowHeight, colWidth, tip)) {
    canvas.MoveTo(stroke.From.X, stroke.From.Y);
    canvas.LineTo(stroke.To.X, stroke.To.Y);
  }
}

std::vector<TStroke> CrossStrokes(double rowHeight, double colWidth) {
  std::vector<TStroke> strokes;
  const TTicketGeometry geometry(TCellMetrics{.RowHeight = rowHeight, .ColWidth = colWidth});
  for (int number = 1; number <= GridSize * GridSize; ++number)
    for (const TStroke& stroke : geometry.Cross(number)) strokes.push_back(stroke);
  return strokes;
}

std::vector<TStroke> CrossStrokes(double rowHeight, double colWidth, const TTip& tip,
                                  const TTip& without) {
  std::vector<TStroke> strokes;
  if (tip.IsEmpty()) return strokes;
  const TTicketGeometry geometry(TCellMetrics{.RowHeight = rowHeight, .ColWidth = colWidth});
  // Strokes follow the tip's slot order, two per number. An empty `without` holds nothing, so by
  // default every number's cross is returned.
  for (const int number : tip.Slots)
    if (!Holds(without, number))
      for (const TStroke& stroke : geometry.Cross(number)) strokes.push_back(stroke);
  return strokes;
}

}  // namespace zahlwerk
