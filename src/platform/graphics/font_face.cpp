// Private to the platform's graphics: not part of its interface.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "font_face_p.hpp"

namespace zahlwerk {
namespace {

// Grey anti-aliasing: sub-pixel rendering would fringe the glyphs with colours of neither the font
// nor the background, and aliased large digits look ragged.
QFont QtFont(const std::string& name, int pixels) {
  QFont font(QString::fromStdString(name));
  font.setPixelSize(pixels);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  return font;
}

// Positive heights ask for a cell height; Qt sizes fonts by their em, so the em is the cell height
// scaled by the family's em-to-cell ratio.
int EmPixels(const TFont& font) {
  if (font.Height < 0) return -font.Height;
  if (font.Height == 0) return MulDiv(DefaultFontPoints, font.PixelsPerInch, 72);
  const QFontMetricsF metrics(QtFont(font.Name, 1000));
  return static_cast<int>(
      std::lround(font.Height * 1000.0 / (metrics.ascent() + metrics.descent())));
}

}  // namespace

FontFace::FontFace(const TFont& font)
    : Name(font.Name), RequestedHeight(font.Height), PixelsPerInch(font.PixelsPerInch) {
  Advances.fill(-1);
  Em = std::max(1, EmPixels(font));
  Font = QtFont(font.Name, Em);
  const QFontMetrics metrics(Font);
  CellHeight = metrics.ascent() + metrics.descent();
  Ascent = metrics.ascent();
  if (font.Height > 0 && CellHeight > 0) {
    Ascent = static_cast<int>(std::lround(font.Height * double(Ascent) / CellHeight));
    CellHeight = font.Height;
  }
}

int FontFace::MeasureAdvance(unsigned char character) const {
  return QFontMetrics(Font).horizontalAdvance(QChar(character));
}

FontFace::Glyph FontFace::Rasterise(unsigned char character) const {
  const int margin = Em / 2 + 2;
  QImage canvas(Advances[character] + 2 * margin, CellHeight + 2 * margin,
                QImage::Format_ARGB32_Premultiplied);
  Glyph glyph;
  if (canvas.isNull()) return glyph;
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    painter.setFont(Font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(margin, margin + Ascent), QString(QChar(character)));
  }
  int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return glyph;
  glyph.Left = left - margin;
  glyph.Top = top - margin;
  glyph.Width = right - left + 1;
  glyph.Height = bottom - top + 1;
  glyph.Coverage.reserve(static_cast<std::size_t>(glyph.Width) * glyph.Height);
  for (int y = top; y <= bottom; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = left; x <= right; ++x) glyph.Coverage.push_back(qAlpha(row[x]));
  }
  return glyph;
}

}  // namespace zahlwerk
