// Private to the platform's graphics: not part of its interface.
#include <algorithm>
#include <cstring>

#include "text_cells_p.hpp"

namespace zahlwerk {

TextCells::Key TextCells::KeyOf(std::uint64_t face, QRgb background, QRgb color,
                                std::string_view text) {
  Key key{.Face = face, .Background = background, .Color = color};
  if (text.empty() || text.size() > LongestText) return key;
  std::copy(text.begin(), text.end(), key.Text.begin());
  key.Length = static_cast<std::uint8_t>(text.size());
  return key;
}

const TextCells::Cell* TextCells::Find(const Key& key) {
  if (Next < Order.size() && Order[Next].Text == key) return Order[Next++].Found;
  const auto found = Cells.find(key);
  if (found == Cells.end()) return nullptr;
  Note(key, found->second);
  return &found->second;
}

// Texts beyond the longest order a paint keeps are looked up as they come.
void TextCells::Note(const Key& key, const Cell& cell) {
  if (Next >= LongestOrder) return;
  if (Next >= Order.size()) Order.resize(Next + 1);
  Order[Next++] = {.Text = key, .Found = &cell};
}

// Empty for a cell of the brush alone.
TRect TextCells::InkedPart(const Cell& cell, QRgb background) {
  TRect inked{cell.Width, cell.Height, 0, 0};
  for (int y = 0; y < cell.Height; ++y) {
    for (int x = 0; x < cell.Width; ++x) {
      if (cell.Pixels[static_cast<std::size_t>(y) * cell.Width + x] == background) continue;
      inked = {std::min(inked.Left, x), std::min(inked.Top, y), std::max(inked.Right, x + 1),
               std::max(inked.Bottom, y + 1)};
    }
  }
  if (inked.Left >= inked.Right) return {};
  return inked;
}

std::size_t TextCells::Hash::operator()(const Key& key) const {
  std::uint64_t text = 0;
  std::memcpy(&text, key.Text.data(), sizeof text);
  static_assert(sizeof text == LongestText);
  // The multipliers spread each part over all bits; the faces and colours of one paint repeat,
  // so the text decides most.
  std::uint64_t hash = key.Face * 0x9E3779B97F4A7C15ULL;
  hash ^= (static_cast<std::uint64_t>(key.Background) << 32 | key.Color) * 0xC2B2AE3D27D4EB4FULL;
  hash ^= (text + key.Length) * 0x165667B19E3779F9ULL;
  return static_cast<std::size_t>(hash ^ hash >> 29);
}

}  // namespace zahlwerk
