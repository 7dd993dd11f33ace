#pragma once
// The geometry and the label font's fitting computed on the x87 unit with long double, as the
// program did before it had its own extended arithmetic: the reference that the x87 test holds
// the program to. Only for x86 with an 80-bit long double, in the x87 unit's default mode on Linux
// (64-bit precision, round to nearest), which the test checks before it trusts these.

#include <cmath>
#include <cstdlib>

#include "geometry/geometry.hpp"

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "the reference needs the x87 80-bit long double");

namespace zahlwerk::x87 {

constexpr long double OneSeventh = 1.0L / 7.0L;
constexpr long double Inset = 0.1L;
constexpr long double Half = 0.5L;
constexpr long double LabelShare = 0.6L;

inline int Round(long double value) {
  return static_cast<int>(std::lrint(value));
}

inline int Along(long double offset, double extent) {
  return Round(offset * static_cast<long double>(extent));
}

inline TCellMetrics CellMetrics(int width, int height) {
  return {.RowHeight = static_cast<double>(height * OneSeventh),
          .ColWidth = static_cast<double>(width * OneSeventh)};
}

inline TRect CellBox(TCellMetrics metrics, int row, int col) {
  return {.Left = Along(col + Inset, metrics.ColWidth),
          .Top = Along(row + Inset, metrics.RowHeight),
          .Right = Along((col + 1) - Inset, metrics.ColWidth),
          .Bottom = Along((row + 1) - Inset, metrics.RowHeight)};
}

inline TPoint LabelAnchor(TCellMetrics metrics, int row, int col, int textWidth, int textHeight) {
  return {
      .X = Round((col + Half) * static_cast<long double>(metrics.ColWidth) - Half * textWidth),
      .Y = Round((row + Half) * static_cast<long double>(metrics.RowHeight) - Half * textHeight)};
}

inline int FirstLabelSize(double rowHeight) {
  return -Round(LabelShare * rowHeight);
}

inline bool LabelOverflows(double metric, int extent) {
  return LabelShare * metric < extent;
}

inline int ShrunkLabelSize(int size, double metric, int extent) {
  const long double magnitude = std::abs(size);
  return -Round(magnitude * static_cast<long double>(metric) * LabelShare / extent);
}

}  // namespace zahlwerk::x87
