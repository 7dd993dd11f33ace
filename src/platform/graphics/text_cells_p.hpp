// Private to the platform's graphics: not part of its interface.
#pragma once

// The finished pixels of small text cells, kept by face, colours and text: a cell whose glyphs
// all lie on the brush, each clear of the ones before it, always comes out the same, so it is
// composed once and then copied row by row, as a label drawn on every paint is.

#include <QRgb>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawing/types.hpp"

namespace zahlwerk {

class TextCells {
 public:
  // Larger cells are drawn glyph by glyph: their rows are long enough for the glyphs' own copies,
  // and keeping them would cost more memory than it saves time.
  static constexpr int LargestArea = 4096;
  static constexpr std::size_t Capacity = 64;
  static constexpr std::size_t LongestText = sizeof(std::uint64_t);
  static constexpr std::size_t LongestOrder = 1024;

  struct Key {
    std::uint64_t Face = 0;
    QRgb Background = 0;
    QRgb Color = 0;
    // The text's characters, the first in the lowest byte.
    std::uint64_t Text = 0;
    std::uint8_t Length = 0;

    bool operator==(const Key&) const = default;
  };

  // A cell's pixels, Width x Height, row by row.
  struct Cell {
    int Width = 0;
    int Height = 0;
    std::vector<QRgb> Pixels;
    // The part its glyphs ink, relative to the cell: outside it every pixel is the background.
    TRect Ink;
  };

  // The key of a text in a face and colours; none (Length 0) for texts too long or empty.
  static Key KeyOf(std::uint64_t face, QRgb background, QRgb color, std::string_view text) {
    Key key{.Face = face, .Background = background, .Color = color};
    if (text.empty() || text.size() > LongestText) return key;
    for (std::size_t place = 0; place < text.size(); ++place)
      key.Text |= std::uint64_t{static_cast<unsigned char>(text[place])} << (8 * place);
    key.Length = static_cast<std::uint8_t>(text.size());
    return key;
  }

  // A paint starts: the texts asked for from now on are matched against the previous paint's.
  void StartPaint() { Next = 0; }

  // The kept cell, or null; inline for the cell asked for in the same place last paint.
  const Cell* Find(const Key& key) {
    if (Next < Order.size() && Order[Next].Text == key) return Order[Next++].Found;
    return Look(key);
  }

  // Keeps a cell under `key` and returns it; `evicting` is called before the cells kept so far
  // are let go to make room. A kept cell stays where it is until then.
  template <typename Evicting>
  const Cell& Keep(const Key& key, Cell cell, Evicting evicting) {
    if (Cells.size() == Capacity) {
      evicting();
      Cells.clear();
      Order.clear();
    }
    const Cell& kept = Cells.insert_or_assign(key, std::move(cell)).first->second;
    Note(key, kept);
    return kept;
  }

 private:
  struct Hash {
    std::size_t operator()(const Key& key) const;
  };
  struct Asked {
    Key Text;
    const Cell* Found = nullptr;
  };
  std::unordered_map<Key, Cell, Hash> Cells;
  // A paint asks for the same cells in the same order as the one before, so the cell found for
  // its n-th text, Order[n], is tried first: one comparison in place of a lookup whose buckets
  // the pixels of the paint before have pushed out of the caches.
  std::vector<Asked> Order;
  std::size_t Next = 0;

  const Cell* Look(const Key& key);
  void Note(const Key& key, const Cell& cell);
};

}  // namespace zahlwerk
