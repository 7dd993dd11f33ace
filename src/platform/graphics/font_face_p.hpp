// Private to the platform's graphics: not part of its interface.
#pragma once

// A font of the drawing interface as Qt resolves it: the QFont and the same font as a QRawFont, its
// cell (ascent plus descent) and ascent in whole pixels, and each character's advance. Text is
// Latin-1, one byte a character.

#include <QFont>
#include <QRawFont>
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

  const QRawFont& RawFont() const { return Raw; }
  int Ascent() const { return AscentPixels; }
  int CellHeight() const { return CellPixels; }
  int Advance(unsigned char character);
  int Width(std::string_view text);

 private:
  std::string Name;
  int RequestedHeight = 0;
  int PixelsPerInch = 0;
  QFont Font;
  QRawFont Raw;
  int AscentPixels = 0;
  int CellPixels = 0;
  // -1 until measured.
  std::array<int, 256> Advances;
};

}  // namespace zahlwerk
