/*
 * Run-length codes a list of pictures into one byte array and decodes it again. Packing gathers
 * all of a picture's runs before writing any, because their number stands ahead of them. Unpacking
 * hands one reader from picture to picture, so each starts at the word where the one before it
 * ended.
 */
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "icon_pack_p.hpp"

namespace zahlwerk {

namespace {

void Append(QByteArray& packed, std::uint32_t word) {
  const std::uint32_t little = qToLittleEndian(word);
  packed.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// Reads the packed words one after the other; false once they have run out.
class WordReader {
 public:
  explicit WordReader(QByteArrayView packed) : Packed(packed) {}

  bool Next(std::uint32_t& word) {
    // One to three stray bytes at the end also count as run out; AtEnd stays false for them, and
    // the failed read then ends UnpackIcons.
    if (Packed.size() - Offset < static_cast<qsizetype>(sizeof word)) return false;
    word = qFromLittleEndian<std::uint32_t>(Packed.data() + Offset);
    Offset += sizeof word;
    return true;
  }
  bool AtEnd() const { return Offset == Packed.size(); }

 private:
  QByteArrayView Packed;
  qsizetype Offset = 0;
};

QImage UnpackPicture(WordReader& words) {
  std::uint32_t width = 0, height = 0, runs = 0;
  if (!words.Next(width) || !words.Next(height) || !words.Next(runs)) return {};
  if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) return {};
  QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
  if (picture.isNull()) return {};
  // Rows of four-byte pixels carry no padding, so the picture is filled as one array and a run may
  // cross row ends.
  auto* pixel = reinterpret_cast<std::uint32_t*>(picture.bits());
  const std::uint64_t total = std::uint64_t{width} * height;
  std::uint64_t filled = 0;
  for (std::uint32_t run = 0; run < runs; ++run) {
    std::uint32_t count = 0, value = 0;
    // filled never passes total, so the subtraction cannot wrap. A 2 x 2 picture with 3 pixels
    // filled accepts a count of 1 and rejects 2 before anything is written past its end.
    if (!words.Next(count) || !words.Next(value) || count > total - filled) return {};
    std::fill_n(pixel + filled, count, value);
    filled += count;
  }
  return filled == total ? picture : QImage();
}

}  // namespace

QByteArray PackIcons(const std::vector<QImage>& pictures) {
  QByteArray packed;
  for (const QImage& each : pictures) {
    const QImage picture = each.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
    for (int y = 0; y < picture.height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
      for (int x = 0; x < picture.width(); ++x) {
        // A run carries on over a row's end: the rows A A and A B give the runs (3, A) and (1, B).
        if (!runs.empty() && runs.back().second == row[x])
          ++runs.back().first;
        else
          runs.emplace_back(1, row[x]);
      }
    }
    Append(packed, static_cast<std::uint32_t>(picture.width()));
    Append(packed, static_cast<std::uint32_t>(picture.height()));
    Append(packed, static_cast<std::uint32_t>(runs.size()));
    for (const auto& [count, value] : runs) {
      Append(packed, count);
      Append(packed, value);
    }
  }
  return packed;
}

std::vector<QImage> UnpackIcons(QByteArrayView packed) {
  std::vector<QImage> pictures;
  WordReader words(packed);
  while (!words.AtEnd()) {
    QImage picture = UnpackPicture(words);
    // A failed picture leaves the reader somewhere inside its words, so the start of the next one
    // is unknown.
    if (picture.isNull()) break;
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

}  // namespace zahlwerk
