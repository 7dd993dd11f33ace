#pragma once
// Where two paints of the ticket on the same surface differ: only in the crosses of the numbers
// that one tip has and the other lacks, since the rest of the two paints is the same and every
// cross is the same blue. So the whole paint of one tip becomes that of the next when the empty
// ticket's pixels come back under the crosses that go and the next tip is crossed out, and only
// the pixels of those crosses, the runs their saved pixels cover, need to reach the screen: a
// small part of a large surface.

#include <functional>
#include <optional>
#include <vector>

#include "drawing/canvas.hpp"
#include "geometry/geometry.hpp"
#include "model/tip.hpp"
#include "pixels/pixels.hpp"

namespace zahlwerk {

// The numbers in one tip and not in the other, those of `before` first; none when the tips hold
// the same numbers. The empty tip holds none.
std::vector<int> ChangedNumbers(const TTip& before, const TTip& after);

// Turns `buffer`, the ticket painted with `before` at the size `crosses` were saved at, into the
// ticket painted with `after`. A cross that stays is set again, as a cross that goes may share
// pixels with it.
void ChangeCrosses(const TCrossPixels& crosses, const TPixelBuffer& buffer, const TTip& before,
                   const TTip& after);

// The ticket on one bitmap from tip to tip, as every front end shows it: the first paint after a
// new layout, and the one after a paint that failed half way, paint the empty ticket anew and save
// its pixels under every cross; every paint then turns the crosses the bitmap shows into the tip's.
class TTicketPicture {
 public:
  // The ticket laid out at the bitmap's size; the next Show paints all of it.
  void Lay(const TTicketLayout& layout);
  const TTicketLayout& Layout() const { return Laid; }
  const TCrossPixels& Crosses() const { return Saved; }

  // Paints `tip` through `canvas`, and through `pixels`, the same bitmap's pixels once the canvas
  // has drawn; the numbers whose crosses changed, or none at all when it painted the whole ticket.
  std::optional<std::vector<int>> Show(TCanvas& canvas, const std::function<TPixelBuffer()>& pixels,
                                       const TTip& tip);

 private:
  TTicketLayout Laid{0, 0};
  TCrossPixels Saved;
  // The tip whose crosses the bitmap shows.
  TTip Shown;
  bool WholePaintDue = true;
};

}  // namespace zahlwerk
