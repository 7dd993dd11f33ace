#pragma once
// The ticket's exact pixel work on a plain buffer of 32-bit pixels, free of any window system: the
// pixels a wide pen sets along a line, and the pixels under every number's cross, saved once per
// size and indexed by the number, given back and filled a number at a time. The runs a
// number's cross covers are the one statement of which pixels it sets: a front end builds what it
// shows on screen from them. A QImage of Format_RGB32 and a top-down 32-bit Windows DIB section are
// both such buffers, with the same byte order (blue, green, red, unused).
//
// Contract violations raise std::invalid_argument: a buffer of another size than the one the
// pixels were saved from, a number outside 1..49, a pen wider than MaxPenWidth, bands of fewer
// than 1 row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "drawing/color.hpp"
#include "drawing/types.hpp"

namespace zahlwerk {

// Width x Height pixels, row y starting Stride bytes after row y - 1 and Bits the first row. The
// buffer is a view: it owns nothing, and a part of a larger buffer is one too.
struct TPixelBuffer {
  std::uint32_t* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Stride = 0;

  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::byte*>(Bits) + y * Stride);
  }
};

// The pixel value of a colour: opaque, as an RGB32 QImage needs its pixels and as a DIB ignores.
inline std::uint32_t PixelOf(TColor color) {
  return 0xFF000000u | (color & 0xFFFFFFu);
}

// The pixels of one row from Left up to Right (exclusive).
struct TRun {
  int Row = 0;
  int Left = 0;
  int Right = 0;
  friend bool operator==(const TRun&, const TRun&) = default;
};

// Calls `span(y, left, right)` for every row of `bounds` that the stroke from `from` to `to` with a
// pen `width` wide meets, top to bottom, with the stroke's pixels on that row inside `bounds` from
// `left` up to `right` (exclusive). Those pixels are exactly the ones whose centre lies within half
// the pen's width of the segment between the centres of the end pixels: the stroke is centred on
// the pixels and has round ends. Exact for every pair of int ends. A pen narrower than 1 pixel
// draws as one 1 pixel wide.
inline constexpr int MaxPenWidth = 1 << 28;
void TraceWideStroke(TPoint from, TPoint to, int width, const TRect& bounds,
                     const std::function<void(int y, int left, int right)>& span);

inline constexpr int FirstNumber = 1;
inline constexpr int LastNumber = 49;

// Sorts `runs` by row and then by left, and joins those that overlap or touch.
void JoinRuns(std::vector<TRun>& runs);

// Copies the pixels of `runs` from `from` to `to`, two buffers of one size, inside which the runs
// lie.
void CopyRuns(const TPixelBuffer& from, const TPixelBuffer& to, std::span<const TRun> runs);

// The two strokes that cross out a number; one per number, from 1 to 49.
using TCrosses = std::array<std::array<TStroke, 2>, LastNumber>;

// The pixels of a buffer under each number's cross, drawn with a pen of one width, and their
// colours when saved. Empty (0 x 0, no runs) when made by default.
class TCrossPixels {
 public:
  TCrossPixels() = default;
  // Saves what `buffer` holds under `crosses[n - 1]` for every number n, drawn with a pen
  // `penWidth` wide, inside the buffer.
  TCrossPixels(const TPixelBuffer& buffer, const TCrosses& crosses, int penWidth);

  int Width() const { return SavedWidth; }
  int Height() const { return SavedHeight; }

  // The runs of `number`'s cross, both strokes together, sorted by row and then by left; no two
  // overlap or touch.
  std::span<const TRun> Runs(int number) const;
  // Gives `number`'s cross in `buffer` its saved colours back.
  void Restore(const TPixelBuffer& buffer, int number) const;
  // Sets `number`'s cross in `buffer` to `color`.
  void Fill(const TPixelBuffer& buffer, int number, TColor color) const;
  // The runs of the crosses of all of `numbers`, one number's after another's: the pixels a tick
  // changes when it changes these numbers' crosses.
  std::vector<TRun> Runs(std::span<const int> numbers) const;
  // Spans that hold those pixels in bands of `bandHeight` rows from row 0 on: each a TRun whose
  // Row is the band's index and whose Left and Right bound every pixel of a cross on the band's
  // rows between them, one span for each stroke where the two lie apart; sorted and joined. A
  // front end asks its window system to show these few rectangles rather than many runs.
  std::vector<TRun> Bands(std::span<const int> numbers, int bandHeight) const;

 private:
  int SavedWidth = 0;
  int SavedHeight = 0;
  // Number n's runs are Runs[First[n - 1]] up to Runs[First[n]], and their saved colours start at
  // Pixels[FirstPixel[n - 1]].
  std::array<std::size_t, LastNumber + 1> First{};
  std::array<std::size_t, LastNumber> FirstPixel{};
  std::vector<TRun> SavedRuns;
  std::vector<std::uint32_t> Pixels;

  // Calls `visit(row, run, saved)` for each run of `number` in `buffer`, with the row's pixels and
  // the run's saved colours; checks the number and the buffer's size first.
  template <typename Visit>
  void ForEachRun(const TPixelBuffer& buffer, int number, Visit visit) const;
};

}  // namespace zahlwerk
