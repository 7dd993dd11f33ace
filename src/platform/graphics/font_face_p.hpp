// Private to the platform's graphics: not part of its interface.
#pragma once

// What the canvas keeps of a font, as a font system does: its resolved metrics, the advance of each
// character, and each character's anti-aliased image, made the first time it is drawn; and the
// shading of those images in a font colour on a background. Text is Latin-1, one byte a
// character.

#include <QFont>
#include <QRgb>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/font.hpp"

namespace zahlwerk {

class FontFace {
 public:
  struct Glyph {
    // The image's top-left corner relative to the character's cell.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // Coverage 0..255, row by row.
    std::vector<std::uint8_t> Coverage;
    // The image's pixels in one font colour on one background, row by row, made from Coverage
    // when the glyph is first drawn in that pair of colours.
    std::vector<QRgb> Shaded;
    QRgb ShadedBackground = 0;
    QRgb ShadedColor = 0;
  };

  std::string Name;
  int RequestedHeight = 0;
  int PixelsPerInch = 0;
  // Tells faces apart for the records of drawing operations, across evictions.
  std::uint64_t Serial = NextSerial++;
  QFont Font;
  int Em = 0;
  int Ascent = 0;
  int CellHeight = 0;
  std::array<int, 256> Advances;
  std::array<std::optional<Glyph>, 256> Glyphs;

  explicit FontFace(const TFont& font);

  // Asked for several times in every text drawn; the names are short, where the C library's
  // comparison costs more than comparing them here.
  bool Matches(const TFont& font) const {
    if (font.Height != RequestedHeight || font.PixelsPerInch != PixelsPerInch ||
        font.Name.size() != Name.size())
      return false;
    for (std::size_t place = 0; place < Name.size(); ++place)
      if (font.Name[place] != Name[place]) return false;
    return true;
  }

  int Advance(unsigned char character) {
    int& advance = Advances[character];
    if (advance < 0) advance = MeasureAdvance(character);
    return advance;
  }

  int Width(std::string_view text) {
    int width = 0;
    for (const char character : text) width += Advance(static_cast<unsigned char>(character));
    return width;
  }

  Glyph& GlyphOf(unsigned char character) {
    std::optional<Glyph>& glyph = Glyphs[character];
    if (!glyph) glyph = Rasterise(character);
    return *glyph;
  }

 private:
  static inline std::uint64_t NextSerial = 1;
  int MeasureAdvance(unsigned char character) const;
  Glyph Rasterise(unsigned char character) const;
};

// The 256 mixes of a background towards a font colour, kept while the two stay the same, and the
// glyphs' images shaded from them.
class GlyphShades {
 public:
  const std::array<QRgb, 256>& Of(QRgb background, QRgb color) {
    if (background != Background || color != Color || !Made) {
      for (std::uint32_t alpha = 0; alpha < 256; ++alpha)
        Table[alpha] = Mix(background, color, alpha);
      Background = background;
      Color = color;
      Made = true;
    }
    return Table;
  }

  // Makes the glyph's shaded image for the pair of colours unless it has it already.
  void Shade(FontFace::Glyph& glyph, QRgb background, QRgb color) {
    if (!glyph.Shaded.empty() && glyph.ShadedBackground == background && glyph.ShadedColor == color)
      return;
    const std::array<QRgb, 256>& shades = Of(background, color);
    glyph.Shaded.resize(glyph.Coverage.size());
    std::transform(glyph.Coverage.begin(), glyph.Coverage.end(), glyph.Shaded.begin(),
                   [&shades](std::uint8_t coverage) { return shades[coverage]; });
    glyph.ShadedBackground = background;
    glyph.ShadedColor = color;
  }

  // (background x (255 - alpha) + color x alpha) / 255 rounded, for red and blue at once and then
  // for green. With alpha 0 it is the background and with 255 the colour, exactly.
  static QRgb Mix(QRgb background, QRgb color, std::uint32_t alpha) {
    const auto blend = [alpha](std::uint32_t from, std::uint32_t to) {
      const std::uint32_t sum = from * (255 - alpha) + to * alpha + 0x00800080;
      return ((sum + ((sum >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    };
    return 0xFF000000 | blend(background & 0x00FF00FF, color & 0x00FF00FF) |
           blend((background >> 8) & 0xFF, (color >> 8) & 0xFF) << 8;
  }

 private:
  std::array<QRgb, 256> Table{};
  QRgb Background = 0;
  QRgb Color = 0;
  bool Made = false;
};

}  // namespace zahlwerk
