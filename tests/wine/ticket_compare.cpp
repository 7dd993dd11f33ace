// Compares a screenshot of the Windows program's client area with what the Linux program paints:
// the panel's two rings, and the ticket of the tip it shows, painted here on the Linux program's
// bitmap at the same size. Every pixel of the frame, the boxes' outlines, the white around them
// and the crosses must be the same; inside a box, where the label is, GDI's text may differ from
// the Linux font's. Prints the counts; exits 0 when the picture passes, 1 when not, 2 on misuse.
// Usage: zahlwerk-wine-compare CLIENT.png [SAVED-REFERENCE.png]
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <set>

#include "geometry/geometry.hpp"
#include "painting/painting.hpp"
#include "platform/graphics/bitmap.hpp"
#include "support/e2e_ticket.hpp"

namespace {

using namespace zahlwerk;

// The outer ring light on top and left and dark on right and bottom, the inner ring the other way
// round; the right and bottom halves drawn last, over the corners.
int BevelFaults(const QImage& client) {
  const int width = client.width();
  const int height = client.height();
  const QRgb light = client.pixel(width / 2, 0);
  const QRgb dark = client.pixel(width / 2, height - 1);
  int faults = light == dark ? 1 : 0;
  for (int ring = 0; ring < 2; ++ring) {
    const QRgb topLeft = ring == 0 ? light : dark;
    const QRgb bottomRight = ring == 0 ? dark : light;
    const int right = width - 1 - ring;
    const int bottom = height - 1 - ring;
    for (int x = ring; x <= right; ++x)
      for (int y = ring; y <= bottom; ++y) {
        if (x != ring && x != right && y != ring && y != bottom) continue;
        const QRgb expected = x == right || y == bottom ? bottomRight : topLeft;
        if (client.pixel(x, y) == expected) continue;
        if (++faults <= 5)
          std::printf("ring %d at %d, %d: %08x, not %08x\n", ring, x, y, client.pixel(x, y),
                      expected);
      }
  }
  return faults;
}

bool InsideABox(const TCellMetrics& metrics, int x, int y) {
  for (int row = 0; row < GridSize; ++row)
    for (int col = 0; col < GridSize; ++col) {
      const TRect box = CellBox(metrics, row, col);
      if (x > box.Left && x < box.Right - 1 && y > box.Top && y < box.Bottom - 1) return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc < 2) return 2;
  const QImage client = QImage(argv[1]).convertToFormat(QImage::Format_RGB32);
  if (client.width() < 5 || client.height() < 5) return 2;
  const QImage ticket = e2e::TicketOf(client);
  const std::set<int> crossed = e2e::ReadTicket(ticket).Crossed;
  TTip tip;
  int slot = 1;
  for (const int number : crossed)
    if (slot <= 6) tip[slot++] = number;

  TBitmap bitmap;
  bitmap.SetSize(ticket.width(), ticket.height());
  const TCellMetrics metrics = CellMetrics(ticket.width(), ticket.height());
  PaintTicket(bitmap.Canvas(), TTicketLayout(ticket.width(), ticket.height(), metrics), tip);
  const QImage& reference = bitmap.Image();
  if (argc > 2) reference.save(argv[2]);

  int inLabels = 0;
  int elsewhere = 0;
  for (int y = 0; y < ticket.height(); ++y)
    for (int x = 0; x < ticket.width(); ++x) {
      const QRgb want = reference.pixel(x, y) | 0xFF000000u;
      const QRgb have = ticket.pixel(x, y) | 0xFF000000u;
      if (want == have) continue;
      const bool label = InsideABox(metrics, x, y) && want != 0xFF0000FFu && have != 0xFF0000FFu;
      (label ? inLabels : elsewhere) += 1;
      if (!label && elsewhere <= 5)
        std::printf("differs at %d, %d: %08x, not %08x\n", x, y, have, want);
    }
  std::printf("tip: %s\n", TipText(tip).c_str());
  const int bevel = BevelFaults(client);
  std::printf("%dx%d: %zu crossed, bevel faults %d, label pixels differing %d, others %d\n",
              ticket.width(), ticket.height(), crossed.size(), bevel, inLabels, elsewhere);
  return crossed.size() == 6 && bevel == 0 && elsewhere == 0 ? 0 : 1;
}
