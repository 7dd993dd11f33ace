// Private to the platform's graphics: not part of its interface.
#pragma once

// The bitmap's canvas draws into the bitmap's pixels. Shapes are aliased and land on the pixels
// their coordinates name; text is drawn from the font faces' glyph images, blended by their
// coverage, and a small text cell whose glyphs all lie on the brush from its pixels composed once.
// Every operation is recorded with the part of the bitmap it may set, for the screen.
//
// The operations are queued as they come and drawn together when the pixels are next wanted
// (Flush: the bitmap calls it before its pixels are read or resized, and a paint calls it as it
// starts): band by band, a band of rows small enough to stay in the caches, each operation clipped
// to the band and all in the order they came. Every operation sets each pixel from that pixel
// alone and the operations before it, so the pixels are those of drawing each operation on its
// own; but each band's pixels are written and rewritten in the caches and go out to memory once.
// Pixels that already hold what an operation would set them to are left alone: a rectangle whose
// interior has the colour of the interior of the rectangle the paint started with, inside it and
// clear of every operation since (base_interior_p.hpp), is drawn as its outline only, and a text
// cell whose brush lies under it in the same way as its glyphs only. So a paint of the ticket
// writes most pixels once, with the frame's fill: whole rows one after the other, which the C
// library's fill writes to memory without reading them first. On a bitmap larger than a
// second-level cache, a large rectangle is drawn only where the later rectangles of its band that
// are drawn whole leave it exposed, since they set every pixel they cover.

#include <QRgb>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base_interior_p.hpp"
#include "bitmap.hpp"
#include "change_tracker_p.hpp"
#include "exposure_p.hpp"
#include "font_face_p.hpp"
#include "recently_used_p.hpp"
#include "span_p.hpp"
#include "text_cells_p.hpp"
#include "wide_stroke_p.hpp"

namespace zahlwerk {

class TBitmap::TBitmapCanvas final : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap& owner) : Owner(owner) {}

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override { return Face().Width(text); }
  int TextHeight(std::string_view) override { return Face().CellHeight; }
  void MoveTo(int x, int y) override { PenPos = {x, y}; }
  void LineTo(int x, int y) override;

  // The parts that may have changed since the last call.
  std::vector<TRect> TakeChanges() { return Changes.Take(Bounds()); }
  void ChangeAll() {
    Changes.ChangeAll(Bounds());
    Base.Forget();
  }

  // Draws every queued operation into the pixels.
  void Flush();

 private:
  // Larger glyphs are drawn by Qt directly rather than kept.
  static constexpr int LargestCachedEm = 1024;
  static constexpr std::size_t KeptFaces = 8;
  // Longer strokes and wider pens are traced on the bitmap directly rather than kept.
  static constexpr int LargestKeptStroke = 4096;
  static constexpr std::size_t KeptStrokes = 16;

  // Where TextOut puts each inked glyph of its text.
  struct Placement {
    FontFace::Glyph* Glyph = nullptr;
    TRect Box;
    bool OnBrush = false;
    // The box's columns inside the bitmap.
    Span Columns;
  };

  // An operation waiting to be drawn, with all it needs of the drawing state. The faces, glyphs
  // and stroke shapes it points to stay until it is drawn: the caches draw the queue before they
  // let one go.
  struct Queued {
    enum class Kind : std::uint8_t {
      Rectangle,
      // A text cell whose glyphs all lie on the brush, drawn row by row in one pass.
      Cell,
      // Such a cell copied from its composed pixels.
      ComposedCell,
      // A text cell whose glyphs are blended into what lies under them.
      Text,
      // A text drawn by Qt.
      UncachedText,
      ThinLine,
      WideLine,
      // A wide line too long for a kept shape.
      TracedLine
    };
    Kind What = Kind::Rectangle;
    // A rectangle's or text cell's corners, or a line's ends.
    std::array<int, 4> Arguments{};
    // The rectangle's outline or the pen's width.
    int Width = 0;
    // The rectangle's interior, or the text cell's brush, holds its colour already: only the
    // outline, or the glyphs, are drawn.
    bool Held = false;
    // The outline's, brush's or pen's colour, then the interior's or font's.
    QRgb First = 0;
    QRgb Second = 0;
    // The rows it may set, inside the bitmap.
    Band Rows = {};
    // A text's glyphs in Placements, an uncached text's characters in QueuedText, or the number
    // of a kept stroke's rows.
    std::size_t From = 0;
    std::size_t Count = 0;
    const FontFace* Face = nullptr;
    // A kept stroke's rows, which stay where they are while the cache reorders its shapes.
    const StrokeShape::Row* StrokeRows = nullptr;
    const TextCells::Cell* Composed = nullptr;
  };

  TBitmap& Owner;
  ChangeTracker Changes;
  // The pixels during Flush: Row(y) is Bits + y x Stride.
  QRgb* Bits = nullptr;
  qsizetype Stride = 0;
  GlyphShades Shades;
  RecentlyUsed<std::unique_ptr<FontFace>, KeptFaces> Faces;
  // The most recently used of Faces, which is never the one let go.
  FontFace* LastFace = nullptr;
  RecentlyUsed<StrokeShape, KeptStrokes> Strokes;
  TextCells Cells;
  BaseInterior Base;

  std::vector<Queued> Waiting;
  std::vector<Placement> Placements;
  std::string QueuedText;
  // The entries of band b are BandEntries[BandStarts[b]] up to BandEntries[BandStarts[b + 1]],
  // places in Waiting in the order they came.
  std::vector<std::size_t> BandStarts;
  std::vector<std::size_t> BandFill;
  std::vector<std::uint32_t> BandEntries;
  std::vector<TRect> Covers;
  Exposure Exposed;
  // Whether large rectangles are drawn only where they stay exposed; set for each Flush.
  bool Exposing = false;

  // Whether there are pixels to draw on, which are null exactly while a dimension is 0; notes the
  // change when there are.
  bool Begin() {
    if (Owner.PixelWidth == 0 || Owner.PixelHeight == 0) return false;
    if (!Owner.Changed) Owner.NoteChange();
    return true;
  }
  // An operation queued to set `part`, to be filled in where it lies: a copy would read it back
  // while its fields are still being stored.
  Queued& Queue(const TRect& part);
  void SortIntoBands(int rows);
  void DrawBand(std::size_t band, const Band& rows);
  // Valid during Flush.
  QRgb* Row(int y) const { return Bits + y * Stride; }
  TRect Bounds() const { return {0, 0, Owner.PixelWidth, Owner.PixelHeight}; }
  // The part of the pixels from `left` up to `right` (exclusive) inside the bitmap's width.
  Span Visible(int left, int right) const {
    return {std::max(left, 0), std::min(right, Owner.PixelWidth)};
  }
  // A queued rectangle's pixels inside the bitmap and the band.
  TRect Within(const Queued& rectangle, const Band& band) const;

  // The face of the font, most often the one asked for last, which is checked first.
  FontFace& Face() {
    if (LastFace != nullptr && LastFace->Matches(Font)) return *LastFace;
    return FindFace();
  }
  FontFace& FindFace();
  // Where a text's glyphs went in Placements, and whether the text is a Cell.
  struct Placed {
    Queued::Kind What = Queued::Kind::Text;
    std::size_t From = 0;
    std::size_t Count = 0;
  };
  // Places the glyphs of a text in its cell and tells it a Cell when they all lie on the brush;
  // the part they ink with the cell.
  TRect Place(FontFace& face, const TRect& cell, std::string_view text, Placed& placed);
  void QueueUncached(FontFace& face, const TRect& cell, std::string_view text, QRgb background,
                     QRgb color);
  // The cell of the text whose glyphs were placed last, from Placements[from] on, composed and
  // kept.
  const TextCells::Cell& Compose(const TextCells::Key& key, std::size_t from, const TRect& cell);
  const StrokeShape& ShapeOf(int dx, int dy, int width);

  void Draw(const Queued& queued, const Band& band);
  bool DrawExposed(const Queued& queued, const Band& band, std::size_t first, std::size_t last);
  void DrawRectangle(const Queued& queued, const Band& band,
                     const Span& columns = {0, std::numeric_limits<int>::max()});
  void Fill(const TRect& rectangle, QRgb color, const Band& band);
  void DrawCell(const Queued& queued, const Band& band);
  void DrawGlyphImages(const Placement* placements, std::size_t count, const Band& band);
  void DrawComposed(const Queued& queued, const Band& band);
  void Blend(const FontFace::Glyph& glyph, int x, int y, QRgb color,
             const std::array<QRgb, 256>* shades, const Band& band);
  void DrawUncached(const Queued& queued, const Band& band);
  void DrawThinLine(const Queued& queued, const Band& band);
  void DrawWideLine(const Queued& queued, const Band& band);
  void DrawTracedLine(const Queued& queued, const Band& band);
};

}  // namespace zahlwerk
