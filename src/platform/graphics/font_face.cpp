// Private to the platform's graphics: not part of its interface.
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "font_face_p.hpp"

namespace zahlwerk {
namespace {

// Grey anti-aliasing: sub-pixel rendering would fringe the glyphs with colours of neither the font
// nor the background, and aliased large digits look ragged. The glyphs are placed one by one at
// whole-pixel advances, so kerning plays no part.
QFont QtFontOf(const std::string& name, int pixels) {
  QFont font(QString::fromStdString(name));
  font.setPixelSize(pixels);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  font.setKerning(false);
  return font;
}

// Positive heights ask for a cell height; Qt sizes fonts by their em, so the em is the cell height
// scaled by the family's em-to-cell ratio.
int EmOf(const TFont& font) {
  if (font.Height < 0) return -font.Height;
  if (font.Height == 0) return MulDiv(DefaultFontPoints, font.PixelsPerInch, 72);
  const QFontMetricsF metrics(QtFontOf(font.Name, 1000));
  return static_cast<int>(
      std::lround(font.Height * 1000.0 / (metrics.ascent() + metrics.descent())));
}

}  // namespace

FontFace::FontFace(const TFont& font)
    : Name(font.Name), RequestedHeight(font.Height), PixelsPerInch(font.PixelsPerInch) {
  Advances.fill(-1);
  Font = QtFontOf(font.Name, std::max(1, EmOf(font)));
  Raw = QRawFont::fromFont(Font);
  const QFontMetrics metrics(Font);
  CellPixels = metrics.ascent() + metrics.descent();
  AscentPixels = metrics.ascent();
  if (font.Height > 0 && CellPixels > 0) {
    AscentPixels = static_cast<int>(std::lround(font.Height * double(AscentPixels) / CellPixels));
    CellPixels = font.Height;
  }
}

int FontFace::Advance(unsigned char character) {
  int& advance = Advances[character];
  if (advance < 0) advance = QFontMetrics(Font).horizontalAdvance(QChar(character));
  return advance;
}

int FontFace::Width(std::string_view text) {
  int width = 0;
  for (const char character : text) width += Advance(static_cast<unsigned char>(character));
  return width;
}

}  // namespace zahlwerk
