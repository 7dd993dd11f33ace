/*
 * Checks a picture of the ticket by working out the layout for the picture's own size and
 * comparing pixel by pixel. ReadTicket first samples the two strokes of each number's cross to
 * learn which numbers are crossed out. It then fills a map of expected pixels in layers, each
 * overwriting the one before, and compares the picture with it. The first pass must come before
 * the map, because the crosses it finds decide which pixels are left unjudged.
 */
#include "e2e_ticket.hpp"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/geometry.hpp"

namespace zahlwerk::e2e {
namespace {

// What a pixel of the ticket must show: the frame and the box outlines red, a label's area
// anything but blue, the surroundings of a cross's strokes anything, and the rest white.
enum class Expected { White, Red, NotBlue, Anything };

// How far a label may reach from its cell's centre, as a share of the cell: labels are fitted to
// 0.6 of a cell, and a little is left for rounding.
constexpr double LabelReach = 0.33;
// Pixels this close to a stroke's line may carry its blue: half the 3-pixel pen and a margin.
constexpr double StrokeReach = 2.5;
// Nine samples lie at 0.1 to 0.9 of a stroke, so its very ends are not tested; a full cross has 18
// blue samples.
constexpr int DiagonalSamples = 9;

QPoint Along(const TStroke& stroke, double share) {
  return {static_cast<int>(std::lround(stroke.From.X + share * (stroke.To.X - stroke.From.X))),
          static_cast<int>(std::lround(stroke.From.Y + share * (stroke.To.Y - stroke.From.Y)))};
}

// Measures to the stroke itself, not to the endless line through it: the clamp makes points beyond
// an end measure to that end.
double DistanceToStroke(double x, double y, const TStroke& stroke) {
  const double dx = stroke.To.X - stroke.From.X;
  const double dy = stroke.To.Y - stroke.From.Y;
  const double length = dx * dx + dy * dy;
  // `length` is the squared length; a stroke of no length would divide by zero, so it counts as
  // its start point.
  const double share =
      length == 0
          ? 0
          : std::clamp(((x - stroke.From.X) * dx + (y - stroke.From.Y) * dy) / length, 0.0, 1.0);
  return std::hypot(x - (stroke.From.X + share * dx), y - (stroke.From.Y + share * dy));
}

}  // namespace

// The three ranges do not overlap, and blended edge pixels fall between them: (255, 128, 128) is
// Other, neither red nor white.
Ink InkOf(QRgb pixel) {
  const int red = qRed(pixel);
  const int green = qGreen(pixel);
  const int blue = qBlue(pixel);
  if (red >= 240 && green >= 240 && blue >= 240) return Ink::White;
  if (red >= 192 && green <= 64 && blue <= 64) return Ink::Red;
  if (blue >= 192 && red <= 64 && green <= 64) return Ink::Blue;
  return Ink::Other;
}

// The mask drops the alpha byte, so 0xFF0000FF gives #0000ff.
QString Hex(QRgb pixel) {
  return QStringLiteral("#%1").arg(pixel & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

TicketReading ReadTicket(const QImage& ticket) {
  const int width = ticket.width();
  const int height = ticket.height();
  const TCellMetrics metrics = CellMetrics(width, height);
  TicketReading reading;

  for (int number = 1; number <= GridSize * GridSize; ++number) {
    int blue = 0;
    for (const TStroke& stroke : Cross(metrics, number)) {
      for (int step = 1; step <= DiagonalSamples; ++step)
        blue += InkOf(ticket.pixel(Along(stroke, step / (DiagonalSamples + 1.0)))) == Ink::Blue;
    }
    // From 1 to 17 blue samples is a fault, and the number stays out of Crossed, so the last pass
    // judges its stroke pixels too.
    if (blue == 2 * DiagonalSamples)
      reading.Crossed.insert(number);
    else if (blue > 0)
      reading.Fault(QStringLiteral("number %1 is crossed out in part: %2 of %3 points on its "
                                   "diagonals are blue")
                        .arg(number)
                        .arg(blue)
                        .arg(2 * DiagonalSamples));
  }

  std::vector<Expected> expected(static_cast<std::size_t>(width) * height, Expected::White);
  const auto at = [&](int x, int y) -> Expected& { return expected[std::size_t(y) * width + x]; };
  for (int row = 0; row < GridSize; ++row) {
    for (int col = 0; col < GridSize; ++col) {
      const double centreX = (col + 0.5) * metrics.ColWidth;
      const double centreY = (row + 0.5) * metrics.RowHeight;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          if (std::abs(x + 0.5 - centreX) <= LabelReach * metrics.ColWidth &&
              std::abs(y + 0.5 - centreY) <= LabelReach * metrics.RowHeight)
            at(x, y) = Expected::NotBlue;
        }
      }
      // Outlines go over the label areas. Right and Bottom are one past the last pixel: a box from
      // 3 to 30 has its red columns at 3 and 29.
      const TRect box = CellBox(metrics, row, col);
      for (int x = box.Left; x < box.Right; ++x)
        at(x, box.Top) = at(x, box.Bottom - 1) = Expected::Red;
      for (int y = box.Top; y < box.Bottom; ++y)
        at(box.Left, y) = at(box.Right - 1, y) = Expected::Red;
    }
  }
  for (int x = 0; x < width; ++x) at(x, 0) = at(x, height - 1) = Expected::Red;
  for (int y = 0; y < height; ++y) at(0, y) = at(width - 1, y) = Expected::Red;
  // Strokes come last because a cross may cover outlines and labels, and its blended edges match
  // no single ink.
  for (int number : reading.Crossed) {
    for (const TStroke& stroke : Cross(metrics, number)) {
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          if (DistanceToStroke(x, y, stroke) <= StrokeReach) at(x, y) = Expected::Anything;
        }
      }
    }
  }

  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = ticket.pixel(x, y);
      const Ink ink = InkOf(pixel);
      const auto fault = [&](const char* should) {
        reading.Fault(QStringLiteral("(%1, %2) should be %3 but is %4")
                          .arg(x)
                          .arg(y)
                          .arg(should, Hex(pixel)));
      };
      switch (at(x, y)) {
        case Expected::White:
          if (ink != Ink::White) fault("white");
          break;
        case Expected::Red:
          if (ink != Ink::Red) fault("red");
          break;
        case Expected::NotBlue:
          if (ink == Ink::Blue) fault("free of blue");
          break;
        case Expected::Anything:
          break;
      }
    }
  }
  return reading;
}

// Cuts two pixels from each side, so a 240 x 240 client area gives a 236 x 236 ticket.
QImage TicketOf(const QImage& client) {
  return client.copy(2, 2, client.width() - 4, client.height() - 4);
}

}  // namespace zahlwerk::e2e
