#pragma once
// Where the ticket's elements lie on a surface of any size: the cell metrics, the box of each of
// the 49 cells (the middle 80 % of its cell on each axis), the anchor that centres a label on its
// cell, the two diagonals that cross a number out, and the arithmetic that fits the labels' font
// to a cell. Every coordinate and size is computed in the program's extended arithmetic from the
// two double metrics and rounded to nearest, ties to even.

#include <array>

#include "arithmetic/extended.hpp"
#include "drawing/types.hpp"

namespace zahlwerk {

struct TCellMetrics {
  double RowHeight = 0;
  double ColWidth = 0;
};

inline constexpr int GridSize = 7;

// Number n lies in row (n - 1) div 7 and column (n - 1) mod 7, both from 0.
inline int RowOf(int number) {
  return (number - 1) / GridSize;
}
inline int ColumnOf(int number) {
  return (number - 1) % GridSize;
}
inline int NumberAt(int row, int col) {
  return row * GridSize + col + 1;
}

TCellMetrics CellMetrics(int width, int height);
TRect CellBox(TCellMetrics metrics, int row, int col);
TPoint LabelAnchor(TCellMetrics metrics, int row, int col, int textWidth, int textHeight);
// The box's falling diagonal first, then the rising one.
std::array<TStroke, 2> Cross(TCellMetrics metrics, int number);
TRect Frame(int width, int height);

// The same boxes, anchors and crosses for a whole ticket at once, as a paint asks for them: each
// box edge and cell centre is computed once per row or column instead of once per cell.
class TTicketGeometry {
 public:
  explicit TTicketGeometry(TCellMetrics metrics);
  TRect CellBox(int row, int col) const {
    return {.Left = Left[col], .Top = Top[row], .Right = Right[col], .Bottom = Bottom[row]};
  }
  // Each coordinate is worked out once for its column or row and text extent: a paint's labels
  // mostly share their extents.
  TPoint LabelAnchor(int row, int col, int textWidth, int textHeight) const;
  std::array<TStroke, 2> Cross(int number) const;

 private:
  struct TCentred {
    bool Known = false;
    int Extent = 0;
    int Start = 0;
  };
  static int CentredOnce(TCentred& memo, const Extended& centre, int extent);

  std::array<int, GridSize> Left{};
  std::array<int, GridSize> Top{};
  std::array<int, GridSize> Right{};
  std::array<int, GridSize> Bottom{};
  // (j + 0.5) x ColWidth and (i + 0.5) x RowHeight.
  std::array<Extended, GridSize> CentreX{};
  std::array<Extended, GridSize> CentreY{};
  mutable std::array<TCentred, GridSize> LabelX{};
  mutable std::array<TCentred, GridSize> LabelY{};
};

// The ticket laid out on a surface of one size, made where the size changes: the cell metrics,
// the boxes and anchors, the frame and every number's cross, as a paint and a tick ask for them.
struct TTicketLayout {
  TTicketLayout(int width, int height) : TTicketLayout(width, height, CellMetrics(width, height)) {}
  TTicketLayout(int width, int height, TCellMetrics metrics);

  int Width;
  int Height;
  TCellMetrics Metrics;
  TTicketGeometry Geometry;
  // Number n's cross is Crosses[n - 1].
  std::array<std::array<TStroke, 2>, GridSize * GridSize> Crosses;
};

// The label font's size against 0.6 of a cell: the first size, -Round(0.6 x rowHeight); whether
// an extent of the measuring text exceeds 0.6 of `metric`; and then the size shrunk in proportion,
// -Round(|size| x metric x 0.6 / extent), which needs an extent above 0.
int FirstLabelSize(double rowHeight);
bool LabelOverflows(double metric, int extent);
int ShrunkLabelSize(int size, double metric, int extent);

}  // namespace zahlwerk
