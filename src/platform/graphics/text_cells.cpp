// Private to the platform's graphics: not part of its interface.

#include "text_cells_p.hpp"

namespace zahlwerk {

const TextCells::Cell* TextCells::Look(const Key& key) {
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

std::size_t TextCells::Hash::operator()(const Key& key) const {
  // The multipliers spread each part over all bits; the faces and colours of one paint repeat,
  // so the text decides most.
  std::uint64_t hash = key.Face * 0x9E3779B97F4A7C15ULL;
  hash ^= (static_cast<std::uint64_t>(key.Background) << 32 | key.Color) * 0xC2B2AE3D27D4EB4FULL;
  hash ^= (key.Text + key.Length) * 0x165667B19E3779F9ULL;
  return static_cast<std::size_t>(hash ^ hash >> 29);
}

}  // namespace zahlwerk
