#pragma once
// Where the ticket's elements lie on a surface of any size: the cell metrics, the box of each of
// the 49 cells (the middle 80 % of its cell on each axis), the anchor that centres a label on its
// cell, and the two diagonals that cross a number out. Every coordinate is computed in extended
// precision from the two double metrics and rounded to nearest, ties to even.

#include <array>

#include "drawing/types.hpp"

namespace zahlwerk {

struct TStroke {
  TPoint From;
  TPoint To;
  friend bool operator==(const TStroke&, const TStroke&) = default;
};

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

}  // namespace zahlwerk
