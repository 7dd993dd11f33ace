/*
 * Paints the ticket through an abstract canvas, back to front: frame, then each cell's box and
 * label, then the crosses. The order matters because Rectangle and TextOut fill with the brush and
 * would cover what lies beneath. PaintTicket sets pen, brush and font itself, so it doesn't depend
 * on the state an earlier paint left.
 */
#include "painting.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "geometry/geometry.hpp"

namespace zahlwerk {
namespace {

constexpr std::string_view MeasuringText = "88";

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
  // Must stay declared before Length, whose initialiser writes the digits here; initialised later,
  // the array would be zeroed again. View points into it and must not outlive the object.
  char Digits[12] = {};
  std::size_t Length;
};

}  // namespace

void FitFont(TCanvas& canvas, double rowHeight, double colWidth) {
  // The negative size becomes a positive Height, a cell height. At 96 pixels per inch a rowHeight
  // of 100 gives size -60 and Height 80; that exceeds 60, so the next step shrinks it to -45,
  // Height 60.
  canvas.Font.SetSize(FirstLabelSize(rowHeight));
  ShrinkToFit(canvas.Font, rowHeight, canvas.TextHeight(MeasuringText));
  // Measured only now, since the width depends on the font the height check may have shrunk.
  ShrinkToFit(canvas.Font, colWidth, canvas.TextWidth(MeasuringText));
}

void PaintTicket(TCanvas& canvas, const TTicketLayout& layout, const TTip& tip) {
  canvas.Pen = {.Color = clRed, .Width = 1};
  canvas.Brush = {.Color = clWhite};
  const TRect frame = Frame(layout.Width, layout.Height);
  canvas.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);

  canvas.Font.Name = "Arial";
  canvas.Font.Color = clRed;
  FitFont(canvas, layout.Metrics.RowHeight, layout.Metrics.ColWidth);

  for (int row = 0; row < GridSize; ++row) {
    for (int col = 0; col < GridSize; ++col) {
      const TRect box = layout.Geometry.CellBox(row, col);
      canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
      const DecimalText text(NumberAt(row, col));
      const int textHeight = canvas.TextHeight(text.View());
      const int textWidth = canvas.TextWidth(text.View());
      const TPoint anchor = layout.Geometry.LabelAnchor(row, col, textWidth, textHeight);
      canvas.TextOut(anchor.X, anchor.Y, text.View());
    }
  }

  PaintCrosses(canvas, layout, tip);
}

void PaintCrosses(TCanvas& canvas, const TTicketLayout& layout, const TTip& tip) {
  // An empty tip's zeros would index Crosses at -1.
  if (tip.IsEmpty()) return;
  canvas.Pen = {.Color = CrossColor, .Width = CrossPenWidth};
  for (const int number : tip.Slots)
    for (const TStroke& stroke : layout.Crosses[number - 1]) {
      canvas.MoveTo(stroke.From.X, stroke.From.Y);
      canvas.LineTo(stroke.To.X, stroke.To.Y);
    }
}

}  // namespace zahlwerk
