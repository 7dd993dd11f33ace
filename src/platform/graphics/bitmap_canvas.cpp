#include <QGlyphRun>
#include <algorithm>
#include <utility>

#include "bitmap.hpp"
#include "font_face_p.hpp"

namespace zahlwerk {
namespace {

QColor QtColor(TColor color) {
  return QColor::fromRgb(PixelOf(color));
}

}  // namespace

QRect TBitmap::Within(long long left, long long top, long long right, long long bottom) const {
  const auto x1 = static_cast<int>(std::max(left, 0LL));
  const auto y1 = static_cast<int>(std::max(top, 0LL));
  const auto x2 = static_cast<int>(std::min<long long>(right, Picture.width()));
  const auto y2 = static_cast<int>(std::min<long long>(bottom, Picture.height()));
  if (x1 >= x2 || y1 >= y2) return {};
  return {x1, y1, x2 - x1, y2 - y1};
}

bool TBitmap::Begin(const QRect& reach) {
  if (reach.isEmpty()) return false;
  if (!Painter.isActive()) Painter.begin(&Picture);
  return true;
}

void TBitmap::Fill(long long left, long long top, long long right, long long bottom, TColor color) {
  const QRect part = Within(left, top, right, bottom);
  if (!part.isEmpty()) Painter.fillRect(part, QtColor(color));
}

// The outline is a band as wide as the pen inside the rectangle, no wider than the rectangle; its
// four sides and the interior are filled each on its own, so that every pixel is set once.
void TBitmap::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const long long left = x1, top = y1, right = x2, bottom = y2;
  const long long band =
      std::min({std::max(1LL, static_cast<long long>(Pen.Width)), right - left, bottom - top});
  if (band == 0 || !Begin(Within(left, top, right, bottom))) return;
  Fill(left, top, right, top + band, Pen.Color);
  Fill(left, bottom - band, right, bottom, Pen.Color);
  Fill(left, top + band, left + band, bottom - band, Pen.Color);
  Fill(right - band, top + band, right, bottom - band, Pen.Color);
  Fill(left + band, top + band, right - band, bottom - band, Brush.Color);
}

void TBitmap::TextOut(int x, int y, std::string_view text) {
  FontFace& face = Face();
  const int width = face.Width(text);
  PenPos = {x + width, y};
  // A glyph may reach beyond the text's cell, so the painter opens for any bitmap with pixels.
  if (!Begin(Picture.rect())) return;
  const long long left = x, top = y;
  Fill(left, top, left + width, top + face.CellHeight(), Brush.Color);
  Painter.setPen(QtColor(Font.Color));
  // One glyph run at whole-pixel advances: drawText would shape every text with HarfBuzz, and a
  // whole string at Qt's own advances sets other pixels.
  QList<QPointF> positions;
  long long pen = 0;
  for (const char character : text) {
    positions.emplace_back(static_cast<qreal>(pen), 0.0);
    pen += face.Advance(static_cast<unsigned char>(character));
  }
  QGlyphRun run;
  run.setRawFont(face.RawFont());
  run.setGlyphIndexes(
      face.RawFont().glyphIndexesForString(QString::fromLatin1(QByteArrayView(text))));
  run.setPositions(positions);
  Painter.drawGlyphRun(QPointF(x, y + face.Ascent()), run);
}

// The stroke's pixels are set straight in the image: the painter's fills cost more for each of a
// stroke's many one-row runs than the run itself.
void TBitmap::LineTo(int x, int y) {
  const TPoint from = PenPos;
  PenPos = {x, y};
  const std::uint32_t pixel = PixelOf(Pen.Color);
  const TPixelBuffer buffer = Pixels();
  TraceWideStroke(from, PenPos, Pen.Width, {0, 0, buffer.Width, buffer.Height},
                  [&](int row, int left, int right) {
                    std::fill(buffer.Row(row) + left, buffer.Row(row) + right, pixel);
                  });
}

int TBitmap::TextWidth(std::string_view text) {
  return Face().Width(text);
}
int TBitmap::TextHeight(std::string_view) {
  return Face().CellHeight();
}

// The most recently made faces are kept: a paint asks for a few sizes while it fits its font.
FontFace& TBitmap::Face() {
  for (const std::unique_ptr<FontFace>& face : Faces)
    if (face->Matches(Font)) return *face;
  if (Faces.size() == KeptFaces) Faces.erase(Faces.begin());
  return *Faces.emplace_back(std::make_unique<FontFace>(Font));
}

}  // namespace zahlwerk
