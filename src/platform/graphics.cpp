#include "graphics.hpp"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cwchar>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "translation.hpp"

namespace zahlwerk {
namespace {

int ScreenResolution = 96;

TColor FromQColor(const QColor& color) {
  return (TColor(color.red()) << 16) | (TColor(color.green()) << 8) | TColor(color.blue());
}

QRgb Opaque(TColor color) {
  return 0xFF000000 | ColorToRgb(color);
}

// What the canvas keeps of a font, as a font system does: its resolved metrics, the advance of each
// character, and each character's anti-aliased image, made the first time it is drawn. Text is
// Latin-1, one byte a character.
class FontFace {
 public:
  struct Glyph {
    // The image's top-left corner relative to the character's cell.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // Coverage 0..255, row by row.
    std::vector<std::uint8_t> Coverage;
    // The image's pixels in one font colour on one background, row by row, made from Coverage
    // when the glyph is first drawn in that pair of colours.
    std::vector<QRgb> Shaded;
    QRgb ShadedBackground = 0;
    QRgb ShadedColor = 0;
  };

  std::string Name;
  int RequestedHeight = 0;
  int PixelsPerInch = 0;
  // Tells faces apart for the records of drawing operations, across evictions.
  std::uint64_t Serial = NextSerial++;
  QFont Font;
  int Em = 0;
  int Ascent = 0;
  int CellHeight = 0;
  std::array<int, 256> Advances;
  std::array<std::optional<Glyph>, 256> Glyphs;

  static inline std::uint64_t NextSerial = 1;

  explicit FontFace(const TFont& font)
      : Name(font.Name), RequestedHeight(font.Height), PixelsPerInch(font.PixelsPerInch) {
    Advances.fill(-1);
    Em = std::max(1, EmPixels(font));
    Font = QtFont(font.Name, Em);
    const QFontMetrics metrics(Font);
    CellHeight = metrics.ascent() + metrics.descent();
    Ascent = metrics.ascent();
    if (font.Height > 0 && CellHeight > 0) {
      Ascent = static_cast<int>(std::lround(font.Height * double(Ascent) / CellHeight));
      CellHeight = font.Height;
    }
  }

  bool Matches(const TFont& font) const {
    return font.Height == RequestedHeight && font.PixelsPerInch == PixelsPerInch &&
           font.Name == Name;
  }

  int Advance(unsigned char character) {
    int& advance = Advances[character];
    if (advance < 0) advance = QFontMetrics(Font).horizontalAdvance(QChar(character));
    return advance;
  }

  int Width(std::string_view text) {
    int width = 0;
    for (const char character : text) width += Advance(static_cast<unsigned char>(character));
    return width;
  }

  Glyph& GlyphOf(unsigned char character) {
    std::optional<Glyph>& glyph = Glyphs[character];
    if (!glyph) glyph = Rasterise(character);
    return *glyph;
  }

  // Positive heights ask for a cell height; Qt sizes fonts by their em, so the em is the cell
  // height scaled by the family's em-to-cell ratio.
  static int EmPixels(const TFont& font) {
    if (font.Height < 0) return -font.Height;
    if (font.Height == 0) return MulDiv(DefaultFontPoints, font.PixelsPerInch, 72);
    const QFontMetricsF metrics(QtFont(font.Name, 1000));
    return static_cast<int>(
        std::lround(font.Height * 1000.0 / (metrics.ascent() + metrics.descent())));
  }

  // Grey anti-aliasing: sub-pixel rendering would fringe the glyphs with colours of neither the
  // font nor the background, and aliased large digits look ragged.
  static QFont QtFont(const std::string& name, int pixels) {
    QFont font(QString::fromStdString(name));
    font.setPixelSize(pixels);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
  }

 private:
  Glyph Rasterise(unsigned char character) const {
    const int margin = Em / 2 + 2;
    QImage canvas(Advances[character] + 2 * margin, CellHeight + 2 * margin,
                  QImage::Format_ARGB32_Premultiplied);
    Glyph glyph;
    if (canvas.isNull()) return glyph;
    canvas.fill(Qt::transparent);
    {
      QPainter painter(&canvas);
      painter.setFont(Font);
      painter.setPen(Qt::black);
      painter.drawText(QPoint(margin, margin + Ascent), QString(QChar(character)));
    }
    int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
      for (int x = 0; x < canvas.width(); ++x) {
        if (qAlpha(row[x]) == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return glyph;
    glyph.Left = left - margin;
    glyph.Top = top - margin;
    glyph.Width = right - left + 1;
    glyph.Height = bottom - top + 1;
    glyph.Coverage.reserve(static_cast<std::size_t>(glyph.Width) * glyph.Height);
    for (int y = top; y <= bottom; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
      for (int x = left; x <= right; ++x) glyph.Coverage.push_back(qAlpha(row[x]));
    }
    return glyph;
  }
};

// The pixels from Left up to Right (exclusive) of any row; empty when Right <= Left.
struct Span {
  int Left = 0;
  int Right = 0;

  void Set(QRgb* row, QRgb color) const {
    if (Left >= Right) return;
    QRgb* const pixels = row + Left;
    const int count = Right - Left;
#if defined(__SSE2__)
    // Boxes and text cells are mostly short runs, where a call and the set-up of a general fill
    // cost more than the stores: four pixels a store, the last store overlapping the one before.
    if (count >= 4 && count < 64) {
      const __m128i four = _mm_set1_epi32(static_cast<int>(color));
      for (int x = 0; x < count - 4; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + count - 4), four);
      return;
    }
#endif
    // glibc's wmemset is a vectorised 32-bit fill, several times faster than the compiler's loop
    // on all but the shortest runs.
    static_assert(sizeof(wchar_t) == sizeof(QRgb));
    if (count < 16)
      std::fill_n(pixels, count, color);
    else
      std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(color),
                   static_cast<std::size_t>(count));
  }

  // Set with stores that write whole cache lines straight to memory, so that no line is read from
  // memory first only to be overwritten; the partial lines at either end are set as usual.
  // FinishStreaming must follow the last of them.
  void Stream(QRgb* row, QRgb color) const {
#if defined(__SSE2__)
    constexpr std::uintptr_t lineBytes = 64;
    const auto onLine = [row](int x) {
      return reinterpret_cast<std::uintptr_t>(row + x) % lineBytes == 0;
    };
    Span lines{Left, Right};
    while (lines.Left < Right && !onLine(lines.Left)) ++lines.Left;
    while (lines.Right > lines.Left && !onLine(lines.Right)) --lines.Right;
    Span{Left, lines.Left}.Set(row, color);
    const __m128i four = _mm_set1_epi32(static_cast<int>(color));
    for (int x = lines.Left; x < lines.Right; x += 4)
      _mm_stream_si128(reinterpret_cast<__m128i*>(row + x), four);
    Span{lines.Right, Right}.Set(row, color);
#else
    Set(row, color);
#endif
  }

  // Copies the span's pixels from `source`, which holds the pixels from `sourceLeft` on.
  void Copy(QRgb* row, const QRgb* source, int sourceLeft) const {
    if (Left < Right)
      std::copy(source + (Left - sourceLeft), source + (Right - sourceLeft), row + Left);
  }
};

// Calls `span(y, left, right)` for every row of `bounds` that the stroke from `from` to `to` with a
// pen `width` wide meets, with the stroke's pixels on that row from `left` to `right`, both
// inclusive and inside `bounds`. The stroke is every pixel whose centre lies within half the pen's
// width of the segment between the centres of the end pixels: centred on the pixels, with round
// ends.
template <typename SpanFunction>
void TraceWideStroke(TPoint from, TPoint to, int width, const TRect& bounds, SpanFunction span) {
  const long long dx = to.X - from.X;
  const long long dy = to.Y - from.Y;
  const long double length2 = static_cast<long double>(dx * dx + dy * dy);
  const long double width2 = static_cast<long double>(width) * width;
  // The comparison across the stroke in whole numbers where they cannot overflow; both ways are
  // exact.
  const long long limit = width2 * length2 < 0x1p62L ? static_cast<long long>(width2 * length2)
                                                     : std::numeric_limits<long long>::max();
  const auto inside = [&](long long x, long long y) {
    const long long vx = x - from.X;
    const long long vy = y - from.Y;
    const long long along = vx * dx + vy * dy;
    if (along <= 0) return 4 * (vx * vx + vy * vy) <= width * width;
    if (along >= dx * dx + dy * dy) {
      const long long wx = x - to.X;
      const long long wy = y - to.Y;
      return 4 * (wx * wx + wy * wy) <= width * width;
    }
    const long long across = vx * dy - vy * dx;
    if (across > -(1LL << 30) && across < (1LL << 30)) return 4 * across * across <= limit;
    return 4 * static_cast<long double>(across) * across <= width2 * length2;
  };
  const int reach = (width + 1) / 2;
  const TPoint upper = from.Y <= to.Y ? from : to;
  const TPoint lower = from.Y <= to.Y ? to : from;
  const int top = std::max(bounds.Top, upper.Y - reach);
  const int bottom = std::min(bounds.Bottom - 1, lower.Y + reach);
  for (int y = top; y <= bottom; ++y) {
    // A row meets the stroke, if at all, where it crosses the segment or, beyond the segment's
    // rows, below or above the nearer end.
    long long seed = y < upper.Y ? upper.X : lower.X;
    if (y >= upper.Y && y <= lower.Y && dy != 0)
      seed = from.X + std::llround(static_cast<double>(y - from.Y) * dx / dy);
    if (!inside(seed, y)) continue;
    long long left = seed;
    long long right = seed;
    while (left > bounds.Left && inside(left - 1, y)) --left;
    while (right < bounds.Right - 1 && inside(right + 1, y)) ++right;
    if (left >= bounds.Right || right < bounds.Left) continue;
    span(y, std::max<long long>(left, bounds.Left), std::min<long long>(right, bounds.Right - 1));
  }
}

// A wide stroke's pixels depend only on the stroke's extent and the pen's width, not on where it
// starts, so they are worked out once per shape and kept, as glyphs are.
struct StrokeShape {
  struct Row {
    // Relative to the stroke's start.
    int Y = 0;
    Span Columns;
  };

  int DeltaX = 0;
  int DeltaY = 0;
  int Width = 0;
  std::vector<Row> Rows;

  StrokeShape(int dx, int dy, int width) : DeltaX(dx), DeltaY(dy), Width(width) {
    const int reach = (width + 1) / 2;
    const TRect bounds{std::min(0, dx) - reach, std::min(0, dy) - reach,
                       std::max(0, dx) + reach + 1, std::max(0, dy) + reach + 1};
    TraceWideStroke(
        {0, 0}, {dx, dy}, width, bounds, [this](long long y, long long left, long long right) {
          Rows.push_back({.Y = static_cast<int>(y),
                          .Columns = {static_cast<int>(left), static_cast<int>(right) + 1}});
        });
  }
};

// Orders the streamed stores before any later access to the pixels, from any thread.
void FinishStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace

TColor ColorToRgb(TColor color) {
  if ((color & 0xFF000000) == 0) return color;
  const QPalette palette = QGuiApplication::palette();
  switch (color) {
    case clWindowText:
      return FromQColor(palette.color(QPalette::WindowText));
    case clBtnFace:
      return FromQColor(palette.color(QPalette::Button));
    case clBtnHighlight:
      return FromQColor(palette.color(QPalette::Light));
    case clBtnShadow:
      return FromQColor(palette.color(QPalette::Dark));
    default:
      return clBlack;
  }
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = std::llabs(denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(denominator);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int ScreenPixelsPerInch() {
  return ScreenResolution;
}
void SetScreenPixelsPerInch(int pixelsPerInch) {
  ScreenResolution = pixelsPerInch;
}

// Which parts of the bitmap may have changed, worked out from the operations that drew them
// rather than from their pixels, so that the screen copies only those parts. Every operation is
// opaque: what it leaves in a pixel depends only on the operations before it that met that pixel.
// A paint starts with an operation that covers the whole bitmap, so a pixel can differ from the
// previous paint's only where one of the operations differs from the one at the same place in the
// previous paint's list; the parts of both are changed.
class ChangeTracker {
 public:
  struct Operation {
    enum class Kind : std::uint8_t { Rectangle, Text, ThinLine, WideLine };
    Kind What = Kind::Rectangle;
    std::array<int, 4> Arguments{};
    QRgb First = 0;
    QRgb Second = 0;
    int PenWidth = 0;
    std::uint64_t Face = 0;
    // Texts longer than this are never taken for equal.
    std::array<char, 8> Text{};
    std::uint8_t TextLength = 0;
    // The pixels the operation may set, inside the bitmap.
    TRect Part;

    bool SameAs(const Operation& other) const {
      return What == other.What && Arguments == other.Arguments && First == other.First &&
             Second == other.Second && PenWidth == other.PenWidth && Face == other.Face &&
             TextLength == other.TextLength && TextLength <= Text.size() && Text == other.Text;
    }
  };

  // Notes an operation; `coversAll` when it sets every pixel of the bitmap.
  void Record(const Operation& operation, bool coversAll) {
    if (coversAll) StartPaint();
    const std::size_t place = Current.size();
    if (place >= Previous.size() || !Previous[place].SameAs(operation)) {
      Change(operation.Part);
      if (place < Previous.size()) Change(Previous[place].Part);
    }
    if (Current.size() < LongestPaint) Current.push_back(operation);
  }

  // Every pixel may have changed and no paint is known, as after a change of size.
  void ChangeAll(const TRect& bitmap) {
    Previous.clear();
    Current.clear();
    PreviousComplete = true;
    Changed = {bitmap};
    All = true;
  }

  // The parts changed since the last call.
  std::vector<TRect> Take(const TRect& bitmap) {
    ChangeRemainder();
    if (std::find(Changed.begin(), Changed.end(), bitmap) != Changed.end()) All = true;
    if (All) Changed = {bitmap};
    All = false;
    return std::exchange(Changed, {});
  }

 private:
  static constexpr std::size_t LongestPaint = 4096;
  static constexpr std::size_t MostParts = 256;
  std::vector<Operation> Previous;
  std::vector<Operation> Current;
  // Whether Previous holds all of its paint's operations.
  bool PreviousComplete = true;
  std::vector<TRect> Changed;
  bool All = false;

  void StartPaint() {
    ChangeRemainder();
    PreviousComplete = Current.size() < LongestPaint;
    std::swap(Previous, Current);
    Current.clear();
  }

  // The previous paint's operations beyond the current one's end are gone from the picture.
  void ChangeRemainder() {
    if (!PreviousComplete) All = true;
    for (std::size_t place = Current.size(); place < Previous.size(); ++place)
      Change(Previous[place].Part);
  }

  void Change(const TRect& part) {
    if (All || part.Left >= part.Right || part.Top >= part.Bottom) return;
    const auto contains = [&part](const TRect& other) {
      return part.Left >= other.Left && part.Right <= other.Right && part.Top >= other.Top &&
             part.Bottom <= other.Bottom;
    };
    if (std::any_of(Changed.begin(), Changed.end(), contains)) return;
    // So many scattered parts are as good as all of it.
    if (Changed.size() == MostParts) All = true;
    Changed.push_back(part);
  }
};

// Draws straight into the bitmap's pixels. Shapes are aliased and land on the pixels their
// coordinates name; text is drawn from the font faces' glyph images, blended by their coverage.
class TBitmap::TBitmapCanvas final : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap& owner) : Owner(owner) {}

  void Rectangle(int x1, int y1, int x2, int y2) override {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 == x1 || y2 == y1 || !Begin()) return;
    const int band = std::min({std::max(1, Pen.Width), x2 - x1, y2 - y1});
    const QRgb outline = Opaque(Pen.Color);
    const QRgb interior = Opaque(Brush.Color);
    Track({.What = Operation::Kind::Rectangle,
           .Arguments = {x1, y1, x2, y2},
           .First = outline,
           .Second = interior,
           .PenWidth = band,
           .Part = Clipped({x1, y1, x2, y2})},
          x1 <= 0 && y1 <= 0 && x2 >= Owner.PixelWidth && y2 >= Owner.PixelHeight);
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, Owner.PixelHeight);
    const bool streaming = LargerThanTheCaches();
    // Each row is written in one go: the outline's rows whole, the others with the outline's
    // sides and the interior between them.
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
        // The whole row first keeps the long fill aligned as the row is; the sides' pixels are
        // then still in the first level cache.
        whole.Set(row, interior);
        leftSide.Set(row, outline);
        rightSide.Set(row, outline);
      }
    }
    if (streaming) FinishStreaming();
  }

  void TextOut(int x, int y, std::string_view text) override {
    FontFace& face = Face();
    const int width = face.Width(text);
    PenPos = {x + width, y};
    if (!Begin()) return;
    const QRgb background = Opaque(Brush.Color);
    const QRgb color = Opaque(Font.Color);
    const TRect cell{x, y, x + width, y + face.CellHeight};
    Operation operation{
        .What = Operation::Kind::Text,
        .Arguments = {x, y, 0, 0},
        .First = background,
        .Second = color,
        .Face = face.Serial,
        .TextLength = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255)),
        .Part = {}};
    std::copy_n(text.begin(), std::min(text.size(), operation.Text.size()), operation.Text.begin());
    if (face.Em > LargestCachedEm) {
      // Qt's glyphs may reach out of the cell by as much as their size.
      operation.Part = Clipped(
          {cell.Left - face.Em, cell.Top - face.Em, cell.Right + face.Em, cell.Bottom + face.Em});
      Track(operation);
      Fill(cell, background);
      DrawUncached(face, x, y, text, color);
      return;
    }
    // A glyph that lies inside the cell, clear of the glyphs before it, falls on the brush alone,
    // so its pixels are the shades of the brush towards the font colour.
    Placements.clear();
    bool allOnBrush = true;
    int inkedRight = cell.Left;
    for (const char character : text) {
      const auto code = static_cast<unsigned char>(character);
      FontFace::Glyph& glyph = face.GlyphOf(code);
      const TRect box{x + glyph.Left, y + glyph.Top, x + glyph.Left + glyph.Width,
                      y + glyph.Top + glyph.Height};
      const bool onBrush = box.Left >= inkedRight && box.Top >= cell.Top &&
                           box.Right <= cell.Right && box.Bottom <= cell.Bottom;
      allOnBrush = allOnBrush && onBrush;
      if (glyph.Width > 0) {
        Placements.push_back({.Glyph = &glyph, .Box = box, .OnBrush = onBrush, .Columns = {}});
        inkedRight = std::max(inkedRight, box.Right);
      }
      x += face.Advance(code);
    }
    TRect inked = cell;
    for (const Placement& placement : Placements) inked = Union(inked, placement.Box);
    operation.Part = Clipped(inked);
    Track(operation);
    if (allOnBrush) {
      DrawCell(cell, background, color);
      return;
    }
    Fill(cell, background);
    for (const Placement& placement : Placements)
      Blend(*placement.Glyph, placement.Box.Left, placement.Box.Top, color,
            placement.OnBrush ? &Shades(background, color) : nullptr);
  }

  int TextWidth(std::string_view text) override { return Face().Width(text); }

  int TextHeight(std::string_view) override { return Face().CellHeight; }

  void MoveTo(int x, int y) override { PenPos = {x, y}; }

  void LineTo(int x, int y) override {
    const TPoint from = PenPos;
    PenPos = {x, y};
    if (!Begin()) return;
    const QRgb color = Opaque(Pen.Color);
    const bool thin = Pen.Width <= 1;
    // A wide pen reaches half its width beyond the end pixels' centres.
    const int reach = thin ? 0 : Pen.Width / 2 + 1;
    Track({.What = thin ? Operation::Kind::ThinLine : Operation::Kind::WideLine,
           .Arguments = {from.X, from.Y, x, y},
           .First = color,
           .PenWidth = thin ? 1 : Pen.Width,
           .Part = Clipped({std::min(from.X, x) - reach, std::min(from.Y, y) - reach,
                            std::max(from.X, x) + reach + 1, std::max(from.Y, y) + reach + 1})});
    if (thin)
      DrawThinLine(from, {x, y});
    else
      DrawWideLine(from, {x, y});
  }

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

  using Operation = ChangeTracker::Operation;

  TBitmap& Owner;
  ChangeTracker Changes;
  QRgb* Bits = nullptr;
  qsizetype Stride = 0;
  std::array<QRgb, 256> ShadeTable{};
  QRgb ShadesBackground = 0;
  QRgb ShadesColor = 0;
  bool ShadesMade = false;
  // The most recently used first.
  std::vector<std::unique_ptr<FontFace>> Faces;

  // The most recently used first.
  std::vector<StrokeShape> Strokes;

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
  bool Begin() {
    if (Owner.Pixels->isNull()) return false;
    Owner.NoteChange();
    Bits = reinterpret_cast<QRgb*>(Owner.Pixels->bits());
    Stride = Owner.Pixels->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    return true;
  }

  // Valid from Begin to the end of the drawing operation.
  QRgb* Row(int y) const { return Bits + y * Stride; }

  TRect Bounds() const { return {0, 0, Owner.PixelWidth, Owner.PixelHeight}; }

  TRect Clipped(const TRect& part) const {
    return {std::max(part.Left, 0), std::max(part.Top, 0), std::min(part.Right, Owner.PixelWidth),
            std::min(part.Bottom, Owner.PixelHeight)};
  }

  static TRect Union(const TRect& first, const TRect& second) {
    return {std::min(first.Left, second.Left), std::min(first.Top, second.Top),
            std::max(first.Right, second.Right), std::max(first.Bottom, second.Bottom)};
  }

  void Track(const Operation& operation, bool coversAll = false) {
    Changes.Record(operation, coversAll);
  }

  FontFace& Face() {
    const auto found = std::find_if(Faces.begin(), Faces.end(),
                                    [this](const auto& face) { return face->Matches(Font); });
    if (found == Faces.end()) {
      if (Faces.size() == KeptFaces) Faces.pop_back();
      Faces.insert(Faces.begin(), std::make_unique<FontFace>(Font));
    } else if (found != Faces.begin()) {
      std::rotate(Faces.begin(), found, found + 1);
    }
    return *Faces.front();
  }

  // The part of the pixels from `left` up to `right` (exclusive) inside the bitmap's width.
  Span Visible(int left, int right) const {
    return {std::max(left, 0), std::min(right, Owner.PixelWidth)};
  }

  // The pixels of `rectangle` inside the bitmap set to `color`.
  void Fill(const TRect& rectangle, QRgb color) {
    const Span columns = Visible(rectangle.Left, rectangle.Right);
    const int bottom = std::min(rectangle.Bottom, Owner.PixelHeight);
    for (int y = std::max(rectangle.Top, 0); y < bottom; ++y) columns.Set(Row(y), color);
  }

  // Whether the bitmap is too large for the caches to keep: what a fill writes is then evicted
  // before most of it is drawn on again, so its stores may as well pass the caches. The bound is
  // the last-level cache of a large desktop processor, the size of a 2560 x 1600 bitmap; systems
  // in virtual machines often misreport their caches, so it is not asked for.
  bool LargerThanTheCaches() const {
    constexpr long long cacheBytes = 16LL << 20;
    return static_cast<long long>(Owner.PixelWidth) * Owner.PixelHeight *
               static_cast<long long>(sizeof(QRgb)) >
           cacheBytes;
  }

  // The text cell in one pass, row by row: the brush between the glyphs and the glyphs' shaded
  // images, for glyphs that all lie inside the cell, each clear of the ones before it.
  void DrawCell(const TRect& cell, QRgb background, QRgb color) {
    for (Placement& placement : Placements) {
      Shade(*placement.Glyph, background, color);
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

  // Makes the glyph's shaded image for the pair of colours unless it has it already.
  void Shade(FontFace::Glyph& glyph, QRgb background, QRgb color) {
    if (!glyph.Shaded.empty() && glyph.ShadedBackground == background && glyph.ShadedColor == color)
      return;
    const std::array<QRgb, 256>& shades = Shades(background, color);
    glyph.Shaded.resize(glyph.Coverage.size());
    std::transform(glyph.Coverage.begin(), glyph.Coverage.end(), glyph.Shaded.begin(),
                   [&shades](std::uint8_t coverage) { return shades[coverage]; });
    glyph.ShadedBackground = background;
    glyph.ShadedColor = color;
  }

  // Mixes `color` into the pixels by the glyph's coverage, the glyph's image at (x, y); or, when
  // the pixels under the glyph are all one colour, takes the mixes from `shades` of that colour.
  void Blend(const FontFace::Glyph& glyph, int x, int y, QRgb color,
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
          pixels[column] = Mix(pixels[column], color, coverage[column]);
      }
    }
  }

  // The 256 mixes of `background` towards `color`, kept while the two stay the same.
  const std::array<QRgb, 256>& Shades(QRgb background, QRgb color) {
    if (background != ShadesBackground || color != ShadesColor || !ShadesMade) {
      for (std::uint32_t alpha = 0; alpha < 256; ++alpha)
        ShadeTable[alpha] = Mix(background, color, alpha);
      ShadesBackground = background;
      ShadesColor = color;
      ShadesMade = true;
    }
    return ShadeTable;
  }

  // (background x (255 - alpha) + color x alpha) / 255 rounded, for red and blue at once and then
  // for green. With alpha 0 it is the background and with 255 the colour, exactly.
  static QRgb Mix(QRgb background, QRgb color, std::uint32_t alpha) {
    const auto blend = [alpha](std::uint32_t from, std::uint32_t to) {
      const std::uint32_t sum = from * (255 - alpha) + to * alpha + 0x00800080;
      return ((sum + ((sum >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    };
    return 0xFF000000 | blend(background & 0x00FF00FF, color & 0x00FF00FF) |
           blend((background >> 8) & 0xFF, (color >> 8) & 0xFF) << 8;
  }

  void DrawUncached(const FontFace& face, int x, int y, std::string_view text, QRgb color) {
    QPainter painter(Owner.Pixels.get());
    painter.setFont(face.Font);
    painter.setPen(QColor::fromRgb(color));
    painter.drawText(QPoint(x, y + face.Ascent), QString::fromLatin1(text.data(), text.size()));
  }

  // Bresenham from `from` to `to`, leaving the end point out.
  void DrawThinLine(TPoint from, TPoint to) {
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

  void DrawWideLine(TPoint from, TPoint to) {
    const QRgb color = Opaque(Pen.Color);
    const int dx = to.X - from.X;
    const int dy = to.Y - from.Y;
    if (std::abs(dx) > LargestKeptStroke || std::abs(dy) > LargestKeptStroke ||
        Pen.Width > LargestKeptStroke) {
      TraceWideStroke(from, to, Pen.Width, {0, 0, Owner.PixelWidth, Owner.PixelHeight},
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

  const StrokeShape& ShapeOf(int dx, int dy, int width) {
    const auto found = std::find_if(Strokes.begin(), Strokes.end(), [=](const StrokeShape& shape) {
      return shape.DeltaX == dx && shape.DeltaY == dy && shape.Width == width;
    });
    if (found == Strokes.end()) {
      if (Strokes.size() == KeptStrokes) Strokes.pop_back();
      Strokes.emplace(Strokes.begin(), dx, dy, width);
    } else if (found != Strokes.begin()) {
      std::rotate(Strokes.begin(), found, found + 1);
    }
    return Strokes.front();
  }
};

TBitmap::TBitmap()
    : Pixels(std::make_unique<QImage>()), DrawingSurface(std::make_unique<TBitmapCanvas>(*this)) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
  return PixelWidth;
}
int TBitmap::Height() const {
  return PixelHeight;
}
void TBitmap::SetWidth(int width) {
  Resize(width, Height());
}
void TBitmap::SetHeight(int height) {
  Resize(Width(), height);
}

void TBitmap::Resize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == Width() && height == Height()) return;
  QImage resized;
  if (width > 0 && height > 0) {
    // Qt reports a failed allocation only as a null image and a warning, so the bitmap checks the
    // image's limits and allocates the pixels itself.
    const long long bytes = 4LL * width * height;
    if (4LL * width > std::numeric_limits<int>::max() ||
        bytes > std::numeric_limits<qsizetype>::max() / 2)
      throw EOutOfResources(
          FillIn(Translate("TBitmap", "Cannot create a bitmap of %1 x %2 pixels: too large"),
                 {std::to_string(width), std::to_string(height)}));
    auto* data = static_cast<uchar*>(std::malloc(static_cast<std::size_t>(bytes)));
    if (data == nullptr)
      throw EOutOfResources(
          FillIn(Translate("TBitmap", "Cannot create a bitmap of %1 x %2 pixels: out of memory"),
                 {std::to_string(width), std::to_string(height)}));
    resized = QImage(data, width, height, 4 * width, QImage::Format_RGB32, std::free, data);
    resized.fill(Qt::white);
    const int keptWidth = std::min(width, PixelWidth);
    for (int y = 0; y < std::min(height, PixelHeight); ++y)
      std::copy_n(reinterpret_cast<const QRgb*>(Pixels->constScanLine(y)), keptWidth,
                  reinterpret_cast<QRgb*>(resized.scanLine(y)));
  }
  *Pixels = std::move(resized);
  PixelWidth = width;
  PixelHeight = height;
  DrawingSurface->ChangeAll();
  NoteChange();
}

TCanvas& TBitmap::Canvas() {
  return *DrawingSurface;
}

const QImage& TBitmap::Image() const {
  Changed = false;
  return *Pixels;
}

std::vector<TRect> TBitmap::TakeChanges() {
  Changed = false;
  return DrawingSurface->TakeChanges();
}

void TBitmap::NoteChange() {
  if (Changed) return;
  Changed = true;
  if (OnChange) OnChange();
}

}  // namespace zahlwerk
