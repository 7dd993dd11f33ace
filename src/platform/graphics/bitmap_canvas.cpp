// Private to the platform's graphics: not part of its interface.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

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

}  // namespace

void TBitmap::TBitmapCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1 || !Begin()) return;
  const int band = std::min({std::max(1, Pen.Width), x2 - x1, y2 - y1});
  const QRgb outline = Opaque(Pen.Color);
  const QRgb interior = Opaque(Brush.Color);
  Changes.Record(ChangeTracker::Rectangle(Bounds(), x1, y1, x2, y2, outline, interior, band),
                 Bounds());
  const int top = std::max(y1, 0);
  const int bottom = std::min(y2, Owner.PixelHeight);
  const bool streaming = LargerThanTheCaches(Owner.PixelWidth, Owner.PixelHeight);
  // Each row is written in one go: the outline's rows whole, the others with the outline's sides
  // and the interior between them.
  const Span whole = Visible(x1, x2);
  const Span leftSide = Visible(x1, x1 + band);
  const Span inside = Visible(x1 + band, x2 - band);
  const Span rightSide = Visible(x2 - band, x2);
  for (int y = top; y < bottom; ++y) {
    QRgb* const row = Row(y);
    if (y < y1 + band || y >= y2 - band) {
      whole.Set(row, outline);
    } else if (streaming) {
      leftSide.Set(row, outline);
      inside.Stream(row, interior);
      rightSide.Set(row, outline);
    } else {
      // The whole row first keeps the long fill aligned as the row is; the sides' pixels are then
      // still in the first level cache.
      whole.Set(row, interior);
      leftSide.Set(row, outline);
      rightSide.Set(row, outline);
    }
  }
  if (streaming) FinishStreaming();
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
    // Qt's glyphs may reach out of the cell by as much as their size.
    const TRect reach{cell.Left - face.Em, cell.Top - face.Em, cell.Right + face.Em,
                      cell.Bottom + face.Em};
    Changes.Record(ChangeTracker::Text(Bounds(), x, y, text, background, color, face.Serial, reach),
                   Bounds());
    Fill(cell, background);
    DrawUncached(face, x, y, text, color);
    return;
  }
  // A glyph that lies inside the cell, clear of the glyphs before it, falls on the brush alone, so
  // its pixels are the shades of the brush towards the font colour.
  const int textX = x;
  Placements.clear();
  bool allOnBrush = true;
  int inkedRight = cell.Left;
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    FontFace::Glyph& glyph = face.GlyphOf(code);
    const TRect box{x + glyph.Left, y + glyph.Top, x + glyph.Left + glyph.Width,
                    y + glyph.Top + glyph.Height};
    const bool onBrush = box.Left >= inkedRight && box.Top >= cell.Top && box.Right <= cell.Right &&
                         box.Bottom <= cell.Bottom;
    allOnBrush = allOnBrush && onBrush;
    if (glyph.Width > 0) {
      Placements.push_back({.Glyph = &glyph, .Box = box, .OnBrush = onBrush, .Columns = {}});
      inkedRight = std::max(inkedRight, box.Right);
    }
    x += face.Advance(code);
  }
  TRect inked = cell;
  for (const Placement& placement : Placements) inked = Union(inked, placement.Box);
  Changes.Record(
      ChangeTracker::Text(Bounds(), textX, y, text, background, color, face.Serial, inked),
      Bounds());
  if (allOnBrush) {
    DrawCell(cell, background, color);
    return;
  }
  Fill(cell, background);
  for (const Placement& placement : Placements)
    Blend(*placement.Glyph, placement.Box.Left, placement.Box.Top, color,
          placement.OnBrush ? &Shades.Of(background, color) : nullptr);
}

void TBitmap::TBitmapCanvas::LineTo(int x, int y) {
  const TPoint from = PenPos;
  PenPos = {x, y};
  if (!Begin()) return;
  Changes.Record(ChangeTracker::Line(Bounds(), from, {x, y}, Opaque(Pen.Color), Pen.Width),
                 Bounds());
  if (Pen.Width <= 1)
    DrawThinLine(from, {x, y});
  else
    DrawWideLine(from, {x, y});
}

bool TBitmap::TBitmapCanvas::Begin() {
  if (Owner.Pixels->isNull()) return false;
  Owner.NoteChange();
  Bits = reinterpret_cast<QRgb*>(Owner.Pixels->bits());
  Stride = Owner.Pixels->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  return true;
}

FontFace& TBitmap::TBitmapCanvas::Face() {
  return *Faces.Find([this](const auto& face) { return face->Matches(Font); },
                     [this] { return std::make_unique<FontFace>(Font); });
}

const StrokeShape& TBitmap::TBitmapCanvas::ShapeOf(int dx, int dy, int width) {
  return Strokes.Find([=](const StrokeShape& shape) { return shape.Matches(dx, dy, width); },
                      [=] { return StrokeShape(dx, dy, width); });
}

// The pixels of `rectangle` inside the bitmap set to `color`.
void TBitmap::TBitmapCanvas::Fill(const TRect& rectangle, QRgb color) {
  const Span columns = Visible(rectangle.Left, rectangle.Right);
  const int bottom = std::min(rectangle.Bottom, Owner.PixelHeight);
  for (int y = std::max(rectangle.Top, 0); y < bottom; ++y) columns.Set(Row(y), color);
}

// The text cell in one pass, row by row: the brush between the glyphs and the glyphs' shaded
// images, for glyphs that all lie inside the cell, each clear of the ones before it.
void TBitmap::TBitmapCanvas::DrawCell(const TRect& cell, QRgb background, QRgb color) {
  for (Placement& placement : Placements) {
    Shades.Shade(*placement.Glyph, background, color);
    placement.Columns = Visible(placement.Box.Left, placement.Box.Right);
  }
  const Span columns = Visible(cell.Left, cell.Right);
  const int bottom = std::min(cell.Bottom, Owner.PixelHeight);
  for (int y = std::max(cell.Top, 0); y < bottom; ++y) {
    QRgb* const row = Row(y);
    int drawnRight = columns.Left;
    for (const Placement& placement : Placements) {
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

// Mixes `color` into the pixels by the glyph's coverage, the glyph's image at (x, y); or, when the
// pixels under the glyph are all one colour, takes the mixes from `shades` of that colour.
void TBitmap::TBitmapCanvas::Blend(const FontFace::Glyph& glyph, int x, int y, QRgb color,
                                   const std::array<QRgb, 256>* shades) {
  const int left = std::max(0, -x);
  const int top = std::max(0, -y);
  const int right = std::min(glyph.Width, Owner.PixelWidth - x);
  const int bottom = std::min(glyph.Height, Owner.PixelHeight - y);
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

void TBitmap::TBitmapCanvas::DrawUncached(const FontFace& face, int x, int y, std::string_view text,
                                          QRgb color) {
  QPainter painter(Owner.Pixels.get());
  painter.setFont(face.Font);
  painter.setPen(QColor::fromRgb(color));
  painter.drawText(QPoint(x, y + face.Ascent), QString::fromLatin1(text.data(), text.size()));
}

// Bresenham from `from` to `to`, leaving the end point out.
void TBitmap::TBitmapCanvas::DrawThinLine(TPoint from, TPoint to) {
  const QRgb color = Opaque(Pen.Color);
  const int dx = std::abs(to.X - from.X);
  const int dy = -std::abs(to.Y - from.Y);
  const int stepX = from.X < to.X ? 1 : -1;
  const int stepY = from.Y < to.Y ? 1 : -1;
  int error = dx + dy;
  for (TPoint p = from; p != to;) {
    if (p.X >= 0 && p.Y >= 0 && p.X < Owner.PixelWidth && p.Y < Owner.PixelHeight)
      Row(p.Y)[p.X] = color;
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

void TBitmap::TBitmapCanvas::DrawWideLine(TPoint from, TPoint to) {
  const QRgb color = Opaque(Pen.Color);
  const int dx = to.X - from.X;
  const int dy = to.Y - from.Y;
  if (std::abs(dx) > LargestKeptStroke || std::abs(dy) > LargestKeptStroke ||
      Pen.Width > LargestKeptStroke) {
    TraceWideStroke(from, to, Pen.Width, Bounds(),
                    [this, color](long long y, long long left, long long right) {
                      Span{static_cast<int>(left), static_cast<int>(right) + 1}.Set(
                          Row(static_cast<int>(y)), color);
                    });
    return;
  }
  for (const StrokeShape::Row& row : ShapeOf(dx, dy, Pen.Width).Rows) {
    const long long y = static_cast<long long>(from.Y) + row.Y;
    if (y < 0 || y >= Owner.PixelHeight) continue;
    const long long left = static_cast<long long>(from.X) + row.Columns.Left;
    const long long right = static_cast<long long>(from.X) + row.Columns.Right;
    Span{static_cast<int>(std::max(left, 0LL)),
         static_cast<int>(std::min<long long>(right, Owner.PixelWidth))}
        .Set(Row(static_cast<int>(y)), color);
  }
}

}  // namespace zahlwerk
