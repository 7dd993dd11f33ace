// Private to the platform's graphics: not part of its interface.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <span>

#include "bitmap_canvas_p.hpp"
#include "palette.hpp"

namespace zahlwerk {
namespace {

QRgb Opaque(TColor color) {
  return 0xFF000000 | ColorToRgb(color);
}

TRect Union(const TRect& first, const TRect& second) {
  return {std::min(first.Left, second.Left), std::min(first.Top, second.Top),
          std::max(first.Right, second.Right), std::max(first.Bottom, second.Bottom)};
}

TRect Intersection(const TRect& first, const TRect& second) {
  return {std::max(first.Left, second.Left), std::max(first.Top, second.Top),
          std::min(first.Right, second.Right), std::min(first.Bottom, second.Bottom)};
}

long long Area(const TRect& part) {
  if (part.Right <= part.Left || part.Bottom <= part.Top) return 0;
  return static_cast<long long>(part.Right - part.Left) * (part.Bottom - part.Top);
}

}  // namespace

void TBitmap::TBitmapCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1 || !Begin()) return;
  const int band = std::min({std::max(1, Pen.Width), x2 - x1, y2 - y1});
  const QRgb outline = Opaque(Pen.Color);
  const QRgb interior = Opaque(Brush.Color);
  const ChangeTracker::Operation operation =
      ChangeTracker::Rectangle(Bounds(), x1, y1, x2, y2, outline, interior, band);
  const TRect inside{x1 + band, y1 + band, x2 - band, y2 - band};
  bool held = false;
  // A rectangle over the whole bitmap starts a paint; the one before is drawn first.
  if (operation.Part == Bounds()) {
    Flush();
    Cells.StartPaint();
    Base.Start(Clipped(inside, Bounds()), interior);
  } else {
    held = Base.Holds(inside, interior);
    Base.Note(operation.Part, held ? inside : TRect{});
  }
  Changes.Record(operation, Bounds());
  Queued& queued = Queue(operation.Part);
  queued.Arguments = {x1, y1, x2, y2};
  queued.Width = band;
  queued.Held = held;
  queued.First = outline;
  queued.Second = interior;
}

void TBitmap::TBitmapCanvas::TextOut(int x, int y, std::string_view text) {
  FontFace& face = Face();
  const int width = face.Width(text);
  PenPos = {x + width, y};
  if (!Begin()) return;
  const QRgb background = Opaque(Brush.Color);
  const QRgb color = Opaque(Font.Color);
  const TRect cell{x, y, x + width, y + face.CellHeight};
  if (face.Em > LargestCachedEm) {
    QueueUncached(face, cell, text, background, color);
    return;
  }
  const TextCells::Key key = TextCells::KeyOf(face.Serial, background, color, text);
  const TextCells::Cell* composed = key.Length > 0 ? Cells.Find(key) : nullptr;
  Placed placed;
  TRect inked = cell;
  if (composed == nullptr) {
    inked = Place(face, cell, text, placed);
    const long long area = static_cast<long long>(width) * face.CellHeight;
    if (placed.What == Queued::Kind::Cell && key.Length > 0 && area > 0 &&
        area <= TextCells::LargestArea)
      composed = &Compose(key, placed.From, cell);
  }
  const ChangeTracker::Operation operation =
      ChangeTracker::Text(Bounds(), x, y, text, background, color, face.Serial, inked);
  Changes.Record(operation, Bounds());
  const bool held = Base.Holds(cell, background);
  Base.Note(operation.Part);
  // Queued after Compose, which may draw and empty the queue.
  Queued& queued = Queue(operation.Part);
  queued.Arguments = {cell.Left, cell.Top, cell.Right, cell.Bottom};
  queued.Held = held;
  queued.First = background;
  queued.Second = color;
  if (composed != nullptr) {
    queued.What = Queued::Kind::ComposedCell;
    queued.Composed = composed;
  } else {
    queued.What = placed.What;
    queued.From = placed.From;
    queued.Count = placed.Count;
  }
}

// Qt's glyphs may reach out of the cell by as much as their size.
void TBitmap::TBitmapCanvas::QueueUncached(FontFace& face, const TRect& cell, std::string_view text,
                                           QRgb background, QRgb color) {
  const TRect reach{cell.Left - face.Em, cell.Top - face.Em, cell.Right + face.Em,
                    cell.Bottom + face.Em};
  const ChangeTracker::Operation operation = ChangeTracker::Text(
      Bounds(), cell.Left, cell.Top, text, background, color, face.Serial, reach);
  Changes.Record(operation, Bounds());
  const bool held = Base.Holds(cell, background);
  Base.Note(operation.Part);
  Queued& queued = Queue(operation.Part);
  queued.What = Queued::Kind::UncachedText;
  queued.Arguments = {cell.Left, cell.Top, cell.Right, cell.Bottom};
  queued.Held = held;
  queued.First = background;
  queued.Second = color;
  queued.Face = &face;
  queued.From = QueuedText.size();
  queued.Count = text.size();
  QueuedText.append(text);
}

// A glyph that lies inside the cell, clear of the glyphs before it, falls on the brush alone, so
// its pixels are the shades of the brush towards the font colour.
TRect TBitmap::TBitmapCanvas::Place(FontFace& face, const TRect& cell, std::string_view text,
                                    Placed& placed) {
  int x = cell.Left;
  const int y = cell.Top;
  placed.From = Placements.size();
  bool allOnBrush = true;
  int inkedRight = cell.Left;
  TRect inked = cell;
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    FontFace::Glyph& glyph = face.GlyphOf(code);
    const TRect box{x + glyph.Left, y + glyph.Top, x + glyph.Left + glyph.Width,
                    y + glyph.Top + glyph.Height};
    const bool onBrush = box.Left >= inkedRight && box.Top >= cell.Top && box.Right <= cell.Right &&
                         box.Bottom <= cell.Bottom;
    allOnBrush = allOnBrush && onBrush;
    if (glyph.Width > 0) {
      Placements.push_back({.Glyph = &glyph,
                            .Box = box,
                            .OnBrush = onBrush,
                            .Columns = Visible(box.Left, box.Right)});
      inkedRight = std::max(inkedRight, box.Right);
      inked = Union(inked, box);
    }
    x += face.Advance(code);
  }
  placed.Count = Placements.size() - placed.From;
  if (allOnBrush) placed.What = Queued::Kind::Cell;
  return inked;
}

// The placements are given up for the composed cell; keeping it may draw the queue first.
const TextCells::Cell& TBitmap::TBitmapCanvas::Compose(const TextCells::Key& key, std::size_t from,
                                                       const TRect& cell) {
  TextCells::Cell composed{
      .Width = cell.Width(),
      .Height = cell.Height(),
      .Pixels =
          std::vector<QRgb>(static_cast<std::size_t>(cell.Width()) * cell.Height(), key.Background),
      .Ink = {}};
  for (std::size_t place = from; place < Placements.size(); ++place) {
    const Placement& placement = Placements[place];
    FontFace::Glyph& glyph = *placement.Glyph;
    Shades.Shade(glyph, key.Background, key.Color);
    const TRect& box = placement.Box;
    const TRect inCell{box.Left - cell.Left, box.Top - cell.Top, box.Right - cell.Left,
                       box.Bottom - cell.Top};
    composed.Ink = place == from ? inCell : Union(composed.Ink, inCell);
    for (int row = 0; row < glyph.Height; ++row) {
      const QRgb* const source = glyph.Shaded.data() + row * glyph.Width;
      std::copy(source, source + glyph.Width,
                composed.Pixels.data() + (box.Top - cell.Top + row) * composed.Width +
                    (box.Left - cell.Left));
    }
  }
  Placements.resize(from);
  return Cells.Keep(key, std::move(composed), [this] { Flush(); });
}

void TBitmap::TBitmapCanvas::LineTo(int x, int y) {
  const TPoint from = PenPos;
  PenPos = {x, y};
  if (!Begin()) return;
  const QRgb color = Opaque(Pen.Color);
  const ChangeTracker::Operation operation =
      ChangeTracker::Line(Bounds(), from, {x, y}, color, Pen.Width);
  Changes.Record(operation, Bounds());
  Base.Note(operation.Part);
  // The shape is found before the line is queued: finding it may draw and empty the queue.
  const int dx = x - from.X;
  const int dy = y - from.Y;
  const bool traced = std::abs(dx) > LargestKeptStroke || std::abs(dy) > LargestKeptStroke ||
                      Pen.Width > LargestKeptStroke;
  const StrokeShape* const shape = Pen.Width > 1 && !traced ? &ShapeOf(dx, dy, Pen.Width) : nullptr;
  Queued& queued = Queue(operation.Part);
  queued.What = Queued::Kind::ThinLine;
  queued.Arguments = {from.X, from.Y, x, y};
  queued.Width = Pen.Width;
  queued.First = color;
  if (shape != nullptr) {
    queued.What = Queued::Kind::WideLine;
    queued.StrokeRows = shape->Rows.data();
    queued.Count = shape->Rows.size();
  } else if (Pen.Width > 1) {
    queued.What = Queued::Kind::TracedLine;
  }
}

void TBitmap::TBitmapCanvas::Flush() {
  if (Waiting.empty()) return;
  if (!Owner.Pixels->isNull()) {
    Bits = reinterpret_cast<QRgb*>(Owner.Pixels->bits());
    Stride = Owner.Pixels->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    // Only a rectangle drawn whole covers what lies under it, so finding covers needs two of them:
    // the boxes held on a frame are outlines only.
    Exposing = LargerThanSecondLevelCache(Owner.PixelWidth, Owner.PixelHeight) &&
               std::count_if(Waiting.begin(), Waiting.end(), [](const Queued& queued) {
                 return queued.What == Queued::Kind::Rectangle && !queued.Held;
               }) > 1;
    const int rows = BandRows(Owner.PixelWidth);
    SortIntoBands(rows);
    for (std::size_t band = 0; band + 1 < BandStarts.size(); ++band) {
      const int top = static_cast<int>(band) * rows;
      DrawBand(band, {top, std::min(top + rows, Owner.PixelHeight)});
    }
  }
  Waiting.clear();
  Placements.clear();
  QueuedText.clear();
}

void TBitmap::TBitmapCanvas::DrawBand(std::size_t band, const Band& rows) {
  for (std::size_t entry = BandStarts[band]; entry < BandStarts[band + 1]; ++entry) {
    const Queued& queued = Waiting[BandEntries[entry]];
    if (!Exposing || !DrawExposed(queued, rows, entry + 1, BandStarts[band + 1]))
      Draw(queued, rows);
  }
}

// Copied from a blank one: made afresh, the compiler clears it with a string store, whose start
// costs more than all the rest of queuing it.
TBitmap::TBitmapCanvas::Queued& TBitmap::TBitmapCanvas::Queue(const TRect& part) {
  static constexpr Queued blank{};
  Queued& queued = Waiting.emplace_back(blank);
  queued.Rows = {part.Top, part.Bottom};
  return queued;
}

// A bitmap of one band, as a window's usually is, needs no division of the rows.
void TBitmap::TBitmapCanvas::SortIntoBands(int rows) {
  const std::size_t bands = static_cast<std::size_t>((Owner.PixelHeight + rows - 1) / rows);
  if (bands == 1) {
    BandEntries.clear();
    for (std::size_t place = 0; place < Waiting.size(); ++place)
      if (Waiting[place].Rows.Top < Waiting[place].Rows.Bottom)
        BandEntries.push_back(static_cast<std::uint32_t>(place));
    BandStarts.assign({0, BandEntries.size()});
    return;
  }
  const auto eachBand = [&](const Queued& queued, auto action) {
    if (queued.Rows.Top >= queued.Rows.Bottom) return;
    for (int band = queued.Rows.Top / rows; band <= (queued.Rows.Bottom - 1) / rows; ++band)
      action(static_cast<std::size_t>(band));
  };
  BandStarts.assign(bands + 1, 0);
  for (const Queued& queued : Waiting)
    eachBand(queued, [this](std::size_t band) { ++BandStarts[band + 1]; });
  for (std::size_t band = 0; band < bands; ++band) BandStarts[band + 1] += BandStarts[band];
  BandEntries.resize(BandStarts[bands]);
  BandFill.assign(BandStarts.begin(), BandStarts.end() - 1);
  for (std::size_t place = 0; place < Waiting.size(); ++place) {
    eachBand(Waiting[place], [this, place](std::size_t band) {
      BandEntries[BandFill[band]++] = static_cast<std::uint32_t>(place);
    });
  }
}

TRect TBitmap::TBitmapCanvas::Within(const Queued& rectangle, const Band& band) const {
  const auto& [x1, y1, x2, y2] = rectangle.Arguments;
  return Intersection({x1, y1, x2, y2},
                      {0, band.Top, Owner.PixelWidth, std::min(band.Bottom, Owner.PixelHeight)});
}

// A face or shape still wanted by a queued operation must not go, so the queue is drawn first.
FontFace& TBitmap::TBitmapCanvas::FindFace() {
  LastFace = Faces
                 .Find([this](const auto& face) { return face->Matches(Font); },
                       [this] { return std::make_unique<FontFace>(Font); }, [this] { Flush(); })
                 .get();
  return *LastFace;
}

const StrokeShape& TBitmap::TBitmapCanvas::ShapeOf(int dx, int dy, int width) {
  return Strokes.Find([=](const StrokeShape& shape) { return shape.Matches(dx, dy, width); },
                      [=] { return StrokeShape(dx, dy, width); }, [this] { Flush(); });
}

void TBitmap::TBitmapCanvas::Draw(const Queued& queued, const Band& band) {
  const auto& [left, top, right, bottom] = queued.Arguments;
  switch (queued.What) {
    case Queued::Kind::Rectangle:
      DrawRectangle(queued, band);
      return;
    case Queued::Kind::Cell:
      DrawCell(queued, band);
      return;
    case Queued::Kind::ComposedCell:
      DrawComposed(queued, band);
      return;
    case Queued::Kind::Text:
      if (!queued.Held) Fill({left, top, right, bottom}, queued.First, band);
      for (std::size_t place = queued.From; place < queued.From + queued.Count; ++place) {
        const Placement& placement = Placements[place];
        Blend(*placement.Glyph, placement.Box.Left, placement.Box.Top, queued.Second,
              placement.OnBrush ? &Shades.Of(queued.First, queued.Second) : nullptr, band);
      }
      return;
    case Queued::Kind::UncachedText:
      if (!queued.Held) Fill({left, top, right, bottom}, queued.First, band);
      DrawUncached(queued, band);
      return;
    case Queued::Kind::ThinLine:
      DrawThinLine(queued, band);
      return;
    case Queued::Kind::WideLine:
      DrawWideLine(queued, band);
      return;
    case Queued::Kind::TracedLine:
      DrawTracedLine(queued, band);
      return;
  }
}

// Only a rectangle that fills a quarter of its band or more is worth finding its covers for, such
// as a frame under a grid, and only on a bitmap larger than a second-level cache: on smaller ones
// the rows come from near, and finding the covers costs more than the writes it saves.
bool TBitmap::TBitmapCanvas::DrawExposed(const Queued& queued, const Band& band, std::size_t first,
                                         std::size_t last) {
  if (queued.What != Queued::Kind::Rectangle) return false;
  const TRect region = Within(queued, band);
  const long long area = Area(region);
  if (area == 0 || 4 * area < static_cast<long long>(Owner.PixelWidth) * (band.Bottom - band.Top))
    return false;
  Covers.clear();
  long long covered = 0;
  for (std::size_t entry = first; entry < last; ++entry) {
    const Queued& later = Waiting[BandEntries[entry]];
    if (later.What != Queued::Kind::Rectangle || later.Held) continue;
    const TRect part = Intersection(Within(later, band), region);
    if (Area(part) == 0) continue;
    Covers.push_back(part);
    covered += Area(part);
  }
  if (4 * covered < area) return false;
  for (const Exposure::Part& part : Exposed.Of(region, Covers))
    DrawRectangle(queued, part.Rows, part.Columns);
  return true;
}

// The outline's rows whole, then the interior and the outline's sides, each part set on all its
// rows in one call.
void TBitmap::TBitmapCanvas::DrawRectangle(const Queued& queued, const Band& band,
                                           const Span& columns) {
  const auto& [x1, y1, x2, y2] = queued.Arguments;
  const int width = queued.Width;
  const QRgb outline = queued.First;
  const QRgb interior = queued.Second;
  const auto clipped = [&](int left, int right) {
    const Span visible = Visible(left, right);
    return Span{std::max(visible.Left, columns.Left), std::min(visible.Right, columns.Right)};
  };
  const Span whole = clipped(x1, x2);
  const Span leftSide = clipped(x1, x1 + width);
  const Span rightSide = clipped(x2 - width, x2);
  const int top = std::max(y1, band.Top);
  const int bottom = std::min(y2, band.Bottom);
  if (top >= bottom) return;
  const int innerTop = std::clamp(y1 + width, top, bottom);
  const int innerBottom = std::clamp(y2 - width, innerTop, bottom);
  whole.SetRows(Row(top), Stride, innerTop - top, outline);
  // The interior across the whole width first keeps the long fills aligned as the rows are; the
  // sides go over it.
  if (!queued.Held) whole.SetRows(Row(innerTop), Stride, innerBottom - innerTop, interior);
  leftSide.SetRows(Row(innerTop), Stride, innerBottom - innerTop, outline);
  rightSide.SetRows(Row(innerTop), Stride, innerBottom - innerTop, outline);
  whole.SetRows(Row(innerBottom), Stride, bottom - innerBottom, outline);
}

// The pixels of `rectangle` inside the bitmap and the band set to `color`.
void TBitmap::TBitmapCanvas::Fill(const TRect& rectangle, QRgb color, const Band& band) {
  const Span columns = Visible(rectangle.Left, rectangle.Right);
  const int top = std::max(rectangle.Top, band.Top);
  const int bottom = std::min(rectangle.Bottom, band.Bottom);
  if (top < bottom) columns.SetRows(Row(top), Stride, bottom - top, color);
}

// The text cell's rows in the band, each in one pass: the brush between the glyphs and the
// glyphs' shaded images, for glyphs that all lie inside the cell, each clear of the ones before it.
void TBitmap::TBitmapCanvas::DrawCell(const Queued& queued, const Band& band) {
  const auto& [left, top, right, bottom] = queued.Arguments;
  const QRgb background = queued.First;
  const Placement* const placements = Placements.data() + queued.From;
  for (std::size_t place = 0; place < queued.Count; ++place)
    Shades.Shade(*placements[place].Glyph, background, queued.Second);
  if (queued.Held) {
    DrawGlyphImages(placements, queued.Count, band);
    return;
  }
  const Span columns = Visible(left, right);
  const int last = std::min(bottom, band.Bottom);
  for (int y = std::max(top, band.Top); y < last; ++y) {
    QRgb* const row = Row(y);
    int drawnRight = columns.Left;
    for (std::size_t place = 0; place < queued.Count; ++place) {
      const Placement& placement = placements[place];
      const TRect& box = placement.Box;
      if (y < box.Top || y >= box.Bottom || placement.Columns.Left >= placement.Columns.Right)
        continue;
      Span{drawnRight, placement.Columns.Left}.Set(row, background);
      placement.Columns.Copy(row, placement.Glyph->Shaded.data() + (y - box.Top) * box.Width(),
                             box.Left);
      drawnRight = placement.Columns.Right;
    }
    Span{drawnRight, columns.Right}.Set(row, background);
  }
}

// On a brush that is there already a cell needs only its glyphs' shaded images, where the
// uncovered pixels are the brush: each image's rows in the band in one call, a fixed number of
// pixels a row.
void TBitmap::TBitmapCanvas::DrawGlyphImages(const Placement* placements, std::size_t count,
                                             const Band& band) {
  for (const Placement& placement : std::span(placements, count)) {
    const TRect& box = placement.Box;
    const int first = std::max(box.Top, band.Top);
    const int last = std::min(box.Bottom, band.Bottom);
    if (first >= last) continue;
    placement.Columns.CopyRows(Row(first), Stride,
                               placement.Glyph->Shaded.data() + (first - box.Top) * box.Width(),
                               box.Width(), box.Left, last - first);
  }
}

// A cell on a brush that is there already needs only the part its glyphs ink.
void TBitmap::TBitmapCanvas::DrawComposed(const Queued& queued, const Band& band) {
  const auto& [left, top, right, bottom] = queued.Arguments;
  const TextCells::Cell& cell = *queued.Composed;
  const TRect drawn = queued.Held ? TRect{left + cell.Ink.Left, top + cell.Ink.Top,
                                          left + cell.Ink.Right, top + cell.Ink.Bottom}
                                  : TRect{left, top, right, bottom};
  const Span columns = Visible(drawn.Left, drawn.Right);
  const int first = std::max(drawn.Top, band.Top);
  const int last = std::min(drawn.Bottom, band.Bottom);
  columns.CopyRows(Row(first), Stride, cell.Pixels.data() + (first - top) * cell.Width, cell.Width,
                   left, last - first);
}

// Mixes `color` into the pixels of the band by the glyph's coverage, the glyph's image at (x, y);
// or, when the pixels under the glyph are all one colour, takes the mixes from `shades` of that
// colour.
void TBitmap::TBitmapCanvas::Blend(const FontFace::Glyph& glyph, int x, int y, QRgb color,
                                   const std::array<QRgb, 256>* shades, const Band& band) {
  const int left = std::max(0, -x);
  const int top = std::max(band.Top - y, 0);
  const int right = std::min(glyph.Width, Owner.PixelWidth - x);
  const int bottom = std::min(glyph.Height, band.Bottom - y);
  for (int row = top; row < bottom; ++row) {
    const std::uint8_t* coverage = glyph.Coverage.data() + row * glyph.Width;
    QRgb* pixels = Row(y + row) + x;
    if (shades != nullptr) {
      for (int column = left; column < right; ++column)
        pixels[column] = (*shades)[coverage[column]];
    } else {
      for (int column = left; column < right; ++column)
        pixels[column] = GlyphShades::Mix(pixels[column], color, coverage[column]);
    }
  }
}

void TBitmap::TBitmapCanvas::DrawUncached(const Queued& queued, const Band& band) {
  const std::string_view text = std::string_view(QueuedText).substr(queued.From, queued.Count);
  QPainter painter(Owner.Pixels.get());
  painter.setClipRect(0, band.Top, Owner.PixelWidth, band.Bottom - band.Top);
  painter.setFont(queued.Face->Font);
  painter.setPen(QColor::fromRgb(queued.Second));
  painter.drawText(QPoint(queued.Arguments[0], queued.Arguments[1] + queued.Face->Ascent),
                   QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

// Bresenham from the line's start to its end, leaving the end point out; the pixels in the band.
void TBitmap::TBitmapCanvas::DrawThinLine(const Queued& queued, const Band& band) {
  const TPoint from{queued.Arguments[0], queued.Arguments[1]};
  const TPoint to{queued.Arguments[2], queued.Arguments[3]};
  const int dx = std::abs(to.X - from.X);
  const int dy = -std::abs(to.Y - from.Y);
  const int stepX = from.X < to.X ? 1 : -1;
  const int stepY = from.Y < to.Y ? 1 : -1;
  int error = dx + dy;
  for (TPoint p = from; p != to;) {
    if (p.X >= 0 && p.Y >= band.Top && p.X < Owner.PixelWidth && p.Y < band.Bottom)
      Row(p.Y)[p.X] = queued.First;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.X += stepX;
    }
    if (twice <= dx) {
      error += dx;
      p.Y += stepY;
    }
  }
}

// The row pointer, band and colour are kept apart from the pixels, which the compiler would
// otherwise read anew after every store. A stroke whose shape lies inside the bitmap's columns and
// the band, as a cross in a box does, needs no clipping of its rows.
void TBitmap::TBitmapCanvas::DrawWideLine(const Queued& queued, const Band& band) {
  const auto& [x1, y1, x2, y2] = queued.Arguments;
  const long long fromX = x1;
  const long long fromY = y1;
  const long long width = Owner.PixelWidth;
  const long long top = band.Top;
  const long long bottom = band.Bottom;
  const QRgb color = queued.First;
  QRgb* const bits = Bits;
  const qsizetype stride = Stride;
  const StrokeShape::Row* const rows = queued.StrokeRows;
  const long long reach = (queued.Width + 1) / 2;
  if (std::min(x1, x2) - reach >= 0 && std::max<long long>(x1, x2) + reach < width &&
      std::min(y1, y2) - reach >= top && std::max<long long>(y1, y2) + reach < bottom) {
    QRgb* const start = bits + fromY * stride + fromX;
    for (std::size_t place = 0; place < queued.Count; ++place) {
      const StrokeShape::Row& row = rows[place];
      Span::SetRun(start + row.Y * stride + row.Columns.Left, row.Columns.Right - row.Columns.Left,
                   color);
    }
    return;
  }
  // The shape's rows go down one by one, so those in the band are found by halving.
  const StrokeShape::Row* const end = rows + queued.Count;
  const StrokeShape::Row* row = std::partition_point(
      rows, end, [&](const StrokeShape::Row& each) { return fromY + each.Y < top; });
  for (; row != end && fromY + row->Y < bottom; ++row) {
    const long long left = fromX + row->Columns.Left;
    const long long right = fromX + row->Columns.Right;
    Span{static_cast<int>(std::max(left, 0LL)), static_cast<int>(std::min(right, width))}.Set(
        bits + (fromY + row->Y) * stride, color);
  }
}

void TBitmap::TBitmapCanvas::DrawTracedLine(const Queued& queued, const Band& band) {
  const auto& [fromX, fromY, toX, toY] = queued.Arguments;
  TraceWideStroke({fromX, fromY}, {toX, toY}, queued.Width,
                  {0, band.Top, Owner.PixelWidth, band.Bottom},
                  [this, &queued](long long y, long long left, long long right) {
                    Span{static_cast<int>(left), static_cast<int>(right) + 1}.Set(
                        Row(static_cast<int>(y)), queued.First);
                  });
}

}  // namespace zahlwerk
