// Private to the platform's graphics: not part of its interface.
#pragma once

// A font of the drawing interface as Qt resolves it: the QFont, its cell (ascent plus descent) and
// ascent in whole pixels, and each character's advance. Text is Latin-1, one byte a character.

#include <QFont>
#include <QRect>
#include <array>
#include <string>
#include <string_view>

#include "drawing/font.hpp"

namespace zahlwerk {

class FontFace {
 public:
  explicit FontFace(const TFont& font);

  bool Matches(const TFont& font) const {
    return font.Height == RequestedHeight && font.PixelsPerInch == PixelsPerInch &&
           font.Name == Name;
  }

  const QFont& Font() const { return QtFont; }
  // The em the QFont is sized by, at least 1.
  int Em() const { return EmPixels; }
  int Ascent() const { return AscentPixels; }
  int CellHeight() const { return CellPixels; }
  int Advance(unsigned char character);
  int Width(std::string_view text);
  // The part a glyph drawn with its baseline's start at (0, 0) may set: its ink and a margin for
  // the anti-aliasing.
  QRect Reach(unsigned char character);

 private:
  std::string Name;
  int RequestedHeight = 0;
  int PixelsPerInch = 0;
  QFont QtFont;
  int EmPixels = 0;
  int AscentPixels = 0;
  int CellPixels = 0;
  // -1 until measured.
  std::array<int, 256> Advances;
  // Null until measured.
  std::array<QRect, 256> Reaches;
};

}  // namespace zahlwerk
