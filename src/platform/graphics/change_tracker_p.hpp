// Private to the platform's graphics: not part of its interface.
#pragma once

// Which parts of the bitmap may have changed, worked out from the operations that drew them rather
// than from their pixels, so that the screen copies only those parts. The tracker relies on two
// things of the canvas, which the operations below are made to keep:
// - Every operation is opaque: what it leaves in a pixel depends only on the operations before it
//   that met that pixel, and its Part holds every pixel it may set.
// - A paint starts with an operation that covers the whole bitmap: a rectangle whose part is all
//   of it.
// So a pixel can differ from the previous paint's only where one of the operations differs from
// the one at the same place in the previous paint's list; the parts of both are changed.

#include <QRgb>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "drawing/types.hpp"

namespace zahlwerk {

class ChangeTracker {
 public:
  struct Operation {
    enum class Kind : std::uint16_t { Rectangle, Text, ThinLine, WideLine };
    std::array<int, 4> Arguments{};
    QRgb First = 0;
    QRgb Second = 0;
    int PenWidth = 0;
    Kind What = Kind::Rectangle;
    // Texts longer than Text holds are never taken for equal.
    std::uint16_t TextLength = 0;
    std::uint64_t Face = 0;
    // The text's first characters, the first in the lowest byte.
    std::uint64_t Text = 0;
    // The pixels the operation may set, inside the bitmap.
    TRect Part;

    // Word by word without a branch: every operation of every paint is compared, and comparing
    // field by field, or through the C library's memcmp, costs several times as much.
    bool SameAs(const Operation& other) const {
      static_assert(std::has_unique_object_representations_v<Operation> &&
                    sizeof(Operation) % sizeof(std::uint64_t) == 0);
      std::array<std::uint64_t, sizeof(Operation) / sizeof(std::uint64_t)> mine;
      std::array<std::uint64_t, sizeof(Operation) / sizeof(std::uint64_t)> theirs;
      std::memcpy(mine.data(), this, sizeof(Operation));
      std::memcpy(theirs.data(), &other, sizeof(Operation));
      std::uint64_t difference = 0;
      for (std::size_t word = 0; word < mine.size(); ++word)
        difference |= mine[word] ^ theirs[word];
      return difference == 0 && TextLength <= sizeof Text;
    }
  };

  // The operations of the canvas on a bitmap `bitmap` large, each with its part, made inline for
  // every operation drawn. A rectangle sets
  // the pixels between its corners, `band` pixels of outline and the interior.
  static Operation Rectangle(const TRect& bitmap, int x1, int y1, int x2, int y2, QRgb outline,
                             QRgb interior, int band);
  // A text sets its cell and every pixel of its glyphs; `inked` holds them all.
  static Operation Text(const TRect& bitmap, int x, int y, std::string_view text, QRgb background,
                        QRgb color, std::uint64_t face, const TRect& inked);
  // A line leaves the end point out with a one-pixel pen; a wider pen reaches half its width
  // beyond the end pixels' centres.
  static Operation Line(const TRect& bitmap, TPoint from, TPoint to, QRgb color, int penWidth);

  // Notes an operation on a bitmap `bitmap` large; one whose part covers all of it starts a paint.
  // Inline, as it is called for every operation and mostly finds it unchanged.
  void Record(const Operation& operation, const TRect& bitmap) {
    if (operation.What == Operation::Kind::Rectangle && operation.Part == bitmap) StartPaint();
    const std::size_t place = Current.size();
    if (place >= Previous.size() || !Previous[place].SameAs(operation)) Differs(operation);
    if (place < LongestPaint) Current.push_back(operation);
  }

  // Every pixel may have changed and no paint is known, as after a change of size.
  void ChangeAll(const TRect& bitmap);

  // The parts changed since the last call.
  std::vector<TRect> Take(const TRect& bitmap);

 private:
  static constexpr std::size_t LongestPaint = 4096;
  static constexpr std::size_t MostParts = 256;
  // A line is named in strips of rows only where it spans several strips, and only while the
  // parts named leave room for its strips and for what else a paint changes (three quarters of
  // MostParts: the old and new crosses of a tip take 24 lines of 8 strips); ends farther off than
  // this are named by the line's whole part.
  static constexpr int FewestRowsOfAStrip = 16;
  static constexpr int MostStripsOfALine = 8;
  static constexpr int FarthestStripCoordinate = 1 << 24;
  std::vector<Operation> Previous;
  std::vector<Operation> Current;
  // Whether Previous holds all of its paint's operations.
  bool PreviousComplete = true;
  std::vector<TRect> Changed;
  bool All = false;

  void StartPaint();
  // The operation differs from the one at its place in the previous paint.
  void Differs(const Operation& operation);
  void ChangeRemainder();
  void ChangeWhatItMaySet(const Operation& operation);
  void ChangeLine(const Operation& line);
  void Change(const TRect& part);
};

// The part of `part` inside `bitmap`, which starts at (0, 0).
inline TRect Clipped(const TRect& part, const TRect& bitmap) {
  return {std::max(part.Left, 0), std::max(part.Top, 0), std::min(part.Right, bitmap.Right),
          std::min(part.Bottom, bitmap.Bottom)};
}

inline ChangeTracker::Operation ChangeTracker::Rectangle(const TRect& bitmap, int x1, int y1,
                                                         int x2, int y2, QRgb outline,
                                                         QRgb interior, int band) {
  return {.Arguments = {x1, y1, x2, y2},
          .First = outline,
          .Second = interior,
          .PenWidth = band,
          .What = Operation::Kind::Rectangle,
          .Part = Clipped({x1, y1, x2, y2}, bitmap)};
}

inline ChangeTracker::Operation ChangeTracker::Text(const TRect& bitmap, int x, int y,
                                                    std::string_view text, QRgb background,
                                                    QRgb color, std::uint64_t face,
                                                    const TRect& inked) {
  std::uint64_t packed = 0;
  const std::size_t kept = std::min(text.size(), sizeof packed);
  for (std::size_t place = 0; place < kept; ++place)
    packed |= std::uint64_t{static_cast<unsigned char>(text[place])} << (8 * place);
  return {.Arguments = {x, y, 0, 0},
          .First = background,
          .Second = color,
          .What = Operation::Kind::Text,
          .TextLength = static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), 0xFFFF)),
          .Face = face,
          .Text = packed,
          .Part = Clipped(inked, bitmap)};
}

inline ChangeTracker::Operation ChangeTracker::Line(const TRect& bitmap, TPoint from, TPoint to,
                                                    QRgb color, int penWidth) {
  const bool thin = penWidth <= 1;
  const int reach = thin ? 0 : penWidth / 2 + 1;
  return {.Arguments = {from.X, from.Y, to.X, to.Y},
          .First = color,
          .PenWidth = thin ? 1 : penWidth,
          .What = thin ? Operation::Kind::ThinLine : Operation::Kind::WideLine,
          .Part = Clipped({std::min(from.X, to.X) - reach, std::min(from.Y, to.Y) - reach,
                           std::max(from.X, to.X) + reach + 1, std::max(from.Y, to.Y) + reach + 1},
                          bitmap)};
}

}  // namespace zahlwerk
