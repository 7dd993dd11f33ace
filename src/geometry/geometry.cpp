/*
 * Turns a surface's size into whole-pixel positions for boxes, labels and crosses, and into font
 * sizes that fit a cell. Offsets holds the fractions of a cell; Along scales one by a cell's
 * extent and rounds it, so the free functions and TTicketGeometry reach the same pixels.
 * CellMetrics has to come first, and TTicketLayout keeps its result together with the geometry and
 * crosses derived from it.
 */
#include "geometry.hpp"

#include <cstdlib>

#include "arithmetic/extended.hpp"

namespace zahlwerk {
namespace {

constexpr Extended OneSeventh = Extended(1) / Extended(7);
constexpr Extended Inset = Extended(1) / Extended(10);
constexpr Extended Half = Extended(0.5);
constexpr Extended LabelShare = Extended(3) / Extended(5);

// The offsets along an axis, in cells, of each cell's near and far box edge and of its centre:
// the sums j + 0.1, (j + 1) - 0.1 and j + 0.5, made once at compile time.
struct AxisOffsets {
  std::array<Extended, GridSize> Near;
  std::array<Extended, GridSize> Far;
  std::array<Extended, GridSize> Centre;
};

constexpr AxisOffsets MakeAxisOffsets() {
  AxisOffsets offsets;
  for (int cell = 0; cell < GridSize; ++cell) {
    offsets.Near[cell] = cell + Inset;
    offsets.Far[cell] = (cell + 1) - Inset;
    offsets.Centre[cell] = cell + Half;
  }
  return offsets;
}

constexpr AxisOffsets Offsets = MakeAxisOffsets();

// The rounded position of `offset` cells along an axis whose cell extent is `extent`.
inline int Along(Extended offset, Extended extent) {
  return Round(offset * extent);
}

// The rounded start of a label `textExtent` long centred on `centre`.
inline int Centred(Extended centre, int textExtent) {
  // The half pixel of an odd extent survives until the rounding, which takes ties to even: centre
  // 25 with text 15 wide gives 17.5 and starts at 18, while text 17 wide gives 16.5 and starts at
  // 16.
  return Round(centre - Extended(textExtent).Halved());
}

std::array<TStroke, 2> Diagonals(const TRect& box) {
  // The strokes end on Right and Bottom themselves, which Rectangle leaves out, so they reach one
  // pixel past the drawn box there.
  return {TStroke{{box.Left, box.Top}, {box.Right, box.Bottom}},
          TStroke{{box.Left, box.Bottom}, {box.Right, box.Top}}};
}

}  // namespace

TCellMetrics CellMetrics(int width, int height) {
  return {.RowHeight = (height * OneSeventh).ToDouble(),
          .ColWidth = (width * OneSeventh).ToDouble()};
}

TRect CellBox(TCellMetrics metrics, int row, int col) {
  const Extended colWidth(metrics.ColWidth);
  const Extended rowHeight(metrics.RowHeight);
  // With a ColWidth of 50, column 2 runs from 2.1 x 50 = 105 to 2.9 x 50 = 145.
  return {.Left = Along(Offsets.Near[col], colWidth),
          .Top = Along(Offsets.Near[row], rowHeight),
          .Right = Along(Offsets.Far[col], colWidth),
          .Bottom = Along(Offsets.Far[row], rowHeight)};
}

TPoint LabelAnchor(TCellMetrics metrics, int row, int col, int textWidth, int textHeight) {
  return {.X = Centred(Offsets.Centre[col] * Extended(metrics.ColWidth), textWidth),
          .Y = Centred(Offsets.Centre[row] * Extended(metrics.RowHeight), textHeight)};
}

std::array<TStroke, 2> Cross(TCellMetrics metrics, int number) {
  return Diagonals(CellBox(metrics, RowOf(number), ColumnOf(number)));
}

TTicketGeometry::TTicketGeometry(TCellMetrics metrics) {
  const Extended colWidth(metrics.ColWidth);
  const Extended rowHeight(metrics.RowHeight);
  for (int cell = 0; cell < GridSize; ++cell) {
    Left[cell] = Along(Offsets.Near[cell], colWidth);
    Right[cell] = Along(Offsets.Far[cell], colWidth);
    CentreX[cell] = Offsets.Centre[cell] * colWidth;
    Top[cell] = Along(Offsets.Near[cell], rowHeight);
    Bottom[cell] = Along(Offsets.Far[cell], rowHeight);
    CentreY[cell] = Offsets.Centre[cell] * rowHeight;
  }
}

TPoint TTicketGeometry::LabelAnchor(int row, int col, int textWidth, int textHeight) const {
  return {.X = CentredOnce(LabelX[col], CentreX[col], textWidth),
          .Y = CentredOnce(LabelY[row], CentreY[row], textHeight)};
}

int TTicketGeometry::CentredOnce(TCentred& memo, const Extended& centre, int extent) {
  // The memo holds one extent, so a different one replaces it; Known keeps a fresh memo from
  // passing as the answer for extent 0. This writes during const calls, so threads sharing an
  // object need a lock.
  if (!memo.Known || memo.Extent != extent)
    memo = {.Known = true, .Extent = extent, .Start = Centred(centre, extent)};
  return memo.Start;
}

std::array<TStroke, 2> TTicketGeometry::Cross(int number) const {
  return Diagonals(CellBox(RowOf(number), ColumnOf(number)));
}

TTicketLayout::TTicketLayout(int width, int height, TCellMetrics metrics)
    : Width(width), Height(height), Metrics(metrics), Geometry(metrics) {
  for (int number = 1; number <= GridSize * GridSize; ++number)
    Crosses[number - 1] = Geometry.Cross(number);
}

TRect Frame(int width, int height) {
  return {0, 0, width, height};
}

int FirstLabelSize(double rowHeight) {
  return -Round(LabelShare * Extended(rowHeight));
}

bool LabelOverflows(double metric, int extent) {
  // For a metric of 0 or more, an extent of 0 never overflows, which keeps a caller that asks here
  // first from dividing by 0 in ShrunkLabelSize.
  return LabelShare * Extended(metric) < extent;
}

int ShrunkLabelSize(int size, double metric, int extent) {
  // The sign of the size is dropped and a minus put back: size -60, metric 100 and extent 80 give
  // 60 x 100 x 0.6 / 80 = 45, hence -45.
  return -Round(std::abs(size) * Extended(metric) * LabelShare / extent);
}

}  // namespace zahlwerk
