// Private to the platform's graphics: not part of its interface.
#pragma once

// The bitmap's canvas draws straight into the bitmap's pixels. Shapes are aliased and land on the
// pixels their coordinates name; text is drawn from the font faces' glyph images, blended by their
// coverage. Every operation is recorded with the part of the bitmap it may set, for the screen.

#include <QRgb>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "bitmap.hpp"
#include "change_tracker_p.hpp"
#include "font_face_p.hpp"
#include "recently_used_p.hpp"
#include "span_p.hpp"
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
  void ChangeAll() { Changes.ChangeAll(Bounds()); }

 private:
  // Larger glyphs are drawn by Qt directly rather than kept.
  static constexpr int LargestCachedEm = 1024;
  static constexpr std::size_t KeptFaces = 8;
  // Longer strokes and wider pens are traced on the bitmap directly rather than kept.
  static constexpr int LargestKeptStroke = 4096;
  static constexpr std::size_t KeptStrokes = 16;

  TBitmap& Owner;
  ChangeTracker Changes;
  QRgb* Bits = nullptr;
  qsizetype Stride = 0;
  GlyphShades Shades;
  RecentlyUsed<std::unique_ptr<FontFace>, KeptFaces> Faces;
  RecentlyUsed<StrokeShape, KeptStrokes> Strokes;

  // Where TextOut puts each inked glyph of its text.
  struct Placement {
    FontFace::Glyph* Glyph = nullptr;
    TRect Box;
    bool OnBrush = false;
    // The box's columns inside the bitmap.
    Span Columns;
  };
  std::vector<Placement> Placements;

  // Whether there are pixels to draw on; notes the change when there are and takes hold of them.
  bool Begin();
  // Valid from Begin to the end of the drawing operation.
  QRgb* Row(int y) const { return Bits + y * Stride; }
  TRect Bounds() const { return {0, 0, Owner.PixelWidth, Owner.PixelHeight}; }
  // The part of the pixels from `left` up to `right` (exclusive) inside the bitmap's width.
  Span Visible(int left, int right) const {
    return {std::max(left, 0), std::min(right, Owner.PixelWidth)};
  }

  FontFace& Face();
  const StrokeShape& ShapeOf(int dx, int dy, int width);

  void Fill(const TRect& rectangle, QRgb color);
  void DrawCell(const TRect& cell, QRgb background, QRgb color);
  void Blend(const FontFace::Glyph& glyph, int x, int y, QRgb color,
             const std::array<QRgb, 256>* shades);
  void DrawUncached(const FontFace& face, int x, int y, std::string_view text, QRgb color);
  void DrawThinLine(TPoint from, TPoint to);
  void DrawWideLine(TPoint from, TPoint to);
};

}  // namespace zahlwerk
