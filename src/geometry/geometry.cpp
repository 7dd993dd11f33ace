#include "geometry.hpp"

#include "model/arithmetic.hpp"

namespace zahlwerk {
namespace {

constexpr Extended OneSeventh = 1.0L / 7.0L;
constexpr Extended Inset = 0.1L;
constexpr Extended Half = 0.5L;

// The rounded position of `offset` cells along an axis whose cell extent is `extent`.
int Along(Extended offset, double extent) {
  return Round(offset * static_cast<Extended>(extent));
}

}  // namespace

TCellMetrics CellMetrics(int width, int height) {
  return {.RowHeight = static_cast<double>(height * OneSeventh),
          .ColWidth = static_cast<double>(width * OneSeventh)};
}

TRect CellBox(TCellMetrics metrics, int row, int col) {
  return {.Left = Along(col + Inset, metrics.ColWidth),
          .Top = Along(row + Inset, metrics.RowHeight),
          .Right = Along((col + 1) - Inset, metrics.ColWidth),
          .Bottom = Along((row + 1) - Inset, metrics.RowHeight)};
}

TPoint LabelAnchor(TCellMetrics metrics, int row, int col, int textWidth, int textHeight) {
  return {.X = Round((col + Half) * static_cast<Extended>(metrics.ColWidth) - Half * textWidth),
          .Y = Round((row + Half) * static_cast<Extended>(metrics.RowHeight) - Half * textHeight)};
}

std::array<TStroke, 2> Cross(TCellMetrics metrics, int number) {
  const TRect box = CellBox(metrics, RowOf(number), ColumnOf(number));
  return {TStroke{{box.Left, box.Top}, {box.Right, box.Bottom}},
          TStroke{{box.Left, box.Bottom}, {box.Right, box.Top}}};
}

TRect Frame(int width, int height) {
  return {0, 0, width, height};
}

}  // namespace zahlwerk
