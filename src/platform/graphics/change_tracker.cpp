// Private to the platform's graphics: not part of its interface.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "change_tracker_p.hpp"

namespace zahlwerk {

void ChangeTracker::Differs(const Operation& operation) {
  ChangeWhatItMaySet(operation);
  if (Current.size() < Previous.size()) ChangeWhatItMaySet(Previous[Current.size()]);
}

void ChangeTracker::ChangeAll(const TRect& bitmap) {
  Previous.clear();
  Current.clear();
  PreviousComplete = true;
  Changed = {bitmap};
  All = true;
}

std::vector<TRect> ChangeTracker::Take(const TRect& bitmap) {
  ChangeRemainder();
  if (std::find(Changed.begin(), Changed.end(), bitmap) != Changed.end()) All = true;
  if (All) Changed = {bitmap};
  All = false;
  return std::exchange(Changed, {});
}

void ChangeTracker::StartPaint() {
  ChangeRemainder();
  PreviousComplete = Current.size() < LongestPaint;
  std::swap(Previous, Current);
  Current.clear();
}

// The previous paint's operations beyond the current one's end are gone from the picture.
void ChangeTracker::ChangeRemainder() {
  if (!PreviousComplete) All = true;
  for (std::size_t place = Current.size(); place < Previous.size(); ++place)
    ChangeWhatItMaySet(Previous[place]);
}

void ChangeTracker::ChangeWhatItMaySet(const Operation& operation) {
  if (operation.What == Operation::Kind::ThinLine || operation.What == Operation::Kind::WideLine)
    ChangeLine(operation);
  else
    Change(operation.Part);
}

namespace {

long long FloorDivide(long long numerator, long long denominator) {
  const long long quotient = numerator / denominator;
  return quotient * denominator > numerator ? quotient - 1 : quotient;
}

}  // namespace

// A slanting line's part is mostly pixels it does not set, and the crosses of a tip are such
// lines: its rows are cut into strips, each as wide as the segment within reach of its rows. A
// pixel the line sets lies within `reach` of a point of the segment on either axis, with one
// pixel more for the rounding of a one-pixel line's steps.
void ChangeTracker::ChangeLine(const Operation& line) {
  const TRect& part = line.Part;
  const int rows = part.Bottom - part.Top;
  const int strips = std::min(MostStripsOfALine, rows / FewestRowsOfAStrip);
  auto [fromX, fromY, toX, toY] = line.Arguments;
  const auto far = [](int coordinate) { return std::abs(coordinate) > FarthestStripCoordinate; };
  if (strips < 2 || fromY == toY || far(fromX) || far(fromY) || far(toX) || far(toY) ||
      Changed.size() + MostStripsOfALine > MostParts / 4 * 3) {
    Change(part);
    return;
  }
  if (fromY > toY) {
    std::swap(fromX, toX);
    std::swap(fromY, toY);
  }
  const int margin = (line.What == Operation::Kind::WideLine ? line.PenWidth / 2 + 1 : 0) + 1;
  const long long dx = toX - fromX;
  const long long dy = toY - fromY;
  // The column of the segment at row `y`, rounded down or up.
  const auto columnBelow = [&](long long y) { return fromX + FloorDivide(dx * (y - fromY), dy); };
  const auto columnAbove = [&](long long y) { return fromX - FloorDivide(-dx * (y - fromY), dy); };
  const int stripRows = (rows + strips - 1) / strips;
  for (int top = part.Top; top < part.Bottom; top += stripRows) {
    const int bottom = std::min(top + stripRows, part.Bottom);
    const long long first = std::clamp<long long>(top - margin, fromY, toY);
    const long long last = std::clamp<long long>(bottom - 1 + margin, fromY, toY);
    const long long left = std::min(columnBelow(first), columnBelow(last)) - margin;
    const long long right = std::max(columnAbove(first), columnAbove(last)) + margin + 1;
    Change({static_cast<int>(std::max<long long>(left, part.Left)), top,
            static_cast<int>(std::min<long long>(right, part.Right)), bottom});
  }
}

void ChangeTracker::Change(const TRect& part) {
  if (All || part.Left >= part.Right || part.Top >= part.Bottom) return;
  const auto contains = [&part](const TRect& other) {
    return part.Left >= other.Left && part.Right <= other.Right && part.Top >= other.Top &&
           part.Bottom <= other.Bottom;
  };
  if (std::any_of(Changed.begin(), Changed.end(), contains)) return;
  // So many scattered parts are as good as all of it.
  if (Changed.size() == MostParts) All = true;
  Changed.push_back(part);
}

}  // namespace zahlwerk
