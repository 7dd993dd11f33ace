#pragma once
// The whole-ticket paint: a red frame and 49 red boxes with their numbers on white, the labels
// fitted to the cells, and a blue cross over each number of the tip. Every call paints everything
// afresh on the canvas; nothing is kept between calls.

#include "drawing/canvas.hpp"
#include "drawing/types.hpp"
#include "geometry/geometry.hpp"
#include "model/tip.hpp"

namespace zahlwerk {

// The colour of the crosses, and the width in pixels of the pen they are drawn with.
inline constexpr TColor CrossColor = clBlue;
inline constexpr int CrossPenWidth = 3;

void PaintTicket(TCanvas& canvas, const TTicketLayout& layout, const TTip& tip);

// The tip's crosses alone, as PaintTicket draws them last, over what the canvas holds: over the
// ticket painted with the empty tip they give the ticket painted with `tip`. Every cross sets its
// pixels to one blue, so drawing one again changes nothing.
void PaintCrosses(TCanvas& canvas, const TTicketLayout& layout, const TTip& tip);

// Sets the canvas font's size so that "88" fits 0.6 of a cell: first from the row height, then
// shrunk in proportion where the text is higher or wider than that. The size stays negative
// (a cell height); a size that rounds to 0 leaves the font at its default size.
void FitFont(TCanvas& canvas, double rowHeight, double colWidth);

}  // namespace zahlwerk
