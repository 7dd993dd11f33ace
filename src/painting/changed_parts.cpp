/*
 * Carries one bitmap from tip to tip by touching only crosses. Show first paints and saves an
 * empty ticket if a whole paint is due, then lets ChangeCrosses swap the crosses and
 * ChangedNumbers tell the caller which ones differ.
 */
#include "changed_parts.hpp"

#include <algorithm>
#include <utility>

#include "painting.hpp"

namespace zahlwerk {
namespace {

bool Holds(const TTip& tip, int number) {
  return !tip.IsEmpty() && std::find(tip.Slots.begin(), tip.Slots.end(), number) != tip.Slots.end();
}

}  // namespace

std::vector<int> ChangedNumbers(const TTip& before, const TTip& after) {
  std::vector<int> numbers;
  // The second pass swaps the roles: from 1 2 3 4 5 6 to 1 2 3 4 5 9 the first finds 6 and the
  // second 9.
  for (const auto& [tip, other] : {std::pair{&before, &after}, std::pair{&after, &before}})
    if (!tip->IsEmpty())
      for (const int number : tip->Slots)
        if (!Holds(*other, number)) numbers.push_back(number);
  return numbers;
}

void ChangeCrosses(const TCrossPixels& crosses, const TPixelBuffer& buffer, const TTip& before,
                   const TTip& after) {
  // Restoring comes before filling, or a returning background would wipe pixels of a crossing
  // cross that is still wanted.
  if (!before.IsEmpty())
    for (const int number : before.Slots)
      if (!Holds(after, number)) crosses.Restore(buffer, number);
  if (!after.IsEmpty())
    for (const int number : after.Slots) crosses.Fill(buffer, number, CrossColor);
}

void TTicketPicture::Lay(const TTicketLayout& layout) {
  Laid = layout;
  WholePaintDue = true;
}

std::optional<std::vector<int>> TTicketPicture::Show(TCanvas& canvas,
                                                     const std::function<TPixelBuffer()>& pixels,
                                                     const TTip& tip) {
  // Until the paint is done the bitmap may show neither tip, so one that throws leaves the next
  // paint whole.
  const bool whole = std::exchange(WholePaintDue, true);
  if (whole) {
    PaintTicket(canvas, Laid, TTip{});
    Saved = TCrossPixels(pixels(), Laid.Crosses, CrossPenWidth);
    Shown = TTip{};
  }
  ChangeCrosses(Saved, pixels(), Shown, tip);
  // Compared before Shown takes the new tip; afterwards the two would be equal and the list empty.
  std::vector<int> changed = ChangedNumbers(Shown, tip);
  Shown = tip;
  WholePaintDue = false;
  if (whole) return std::nullopt;
  return changed;
}

}  // namespace zahlwerk
