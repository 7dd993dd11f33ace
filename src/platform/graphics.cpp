#include "graphics.hpp"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace zahlwerk {
namespace {

int ScreenResolution = 96;

QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRgb(color);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

TColor FromQColor(const QColor& color) {
  return (TColor(color.red()) << 16) | (TColor(color.green()) << 8) | TColor(color.blue());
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

// Draws with a QPainter held open between operations and closed whenever the pixels are read or
// the bitmap changes size. Shapes are aliased and land on the pixels their coordinates name; text
// is anti-aliased (grey levels, no sub-pixel colour), which keeps large digits smooth.
class TBitmap::TBitmapCanvas final : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap& owner) : Owner(owner) {}

  void Rectangle(int x1, int y1, int x2, int y2) override {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 == x1 || y2 == y1) return;
    QPainter* painter = Begin();
    if (painter == nullptr) return;
    const QRect box(x1, y1, x2 - x1, y2 - y1);
    const int band = std::min({Pen.Width, box.width(), box.height()});
    if (band < 1) {
      painter->fillRect(box, ToQColor(Brush.Color));
      return;
    }
    painter->fillRect(box.adjusted(band, band, -band, -band), ToQColor(Brush.Color));
    const QColor outline = ToQColor(Pen.Color);
    painter->fillRect(QRect(box.left(), box.top(), box.width(), band), outline);
    painter->fillRect(QRect(box.left(), box.bottom() - band + 1, box.width(), band), outline);
    painter->fillRect(QRect(box.left(), box.top(), band, box.height()), outline);
    painter->fillRect(QRect(box.right() - band + 1, box.top(), band, box.height()), outline);
  }

  void TextOut(int x, int y, std::string_view text) override {
    const int width = TextWidth(text);
    const int height = TextHeight(text);
    PenPos = {x + width, y};
    QPainter* painter = Begin();
    if (painter == nullptr) return;
    painter->fillRect(QRect(x, y, width, height), ToQColor(Brush.Color));
    painter->setFont(QtFont());
    painter->setPen(ToQColor(Font.Color));
    painter->drawText(QPoint(x, y + Ascent()), QString::fromLatin1(text.data(), text.size()));
  }

  int TextWidth(std::string_view text) override {
    return QFontMetrics(QtFont()).horizontalAdvance(QString::fromLatin1(text.data(), text.size()));
  }

  int TextHeight(std::string_view) override {
    if (Font.Height > 0) return Font.Height;
    const QFontMetrics metrics(QtFont());
    return metrics.ascent() + metrics.descent();
  }

  void MoveTo(int x, int y) override { PenPos = {x, y}; }

  void LineTo(int x, int y) override {
    const TPoint from = PenPos;
    PenPos = {x, y};
    QPainter* painter = Begin();
    if (painter == nullptr) return;
    if (Pen.Width <= 1) {
      DrawThinLine(from, {x, y});
      return;
    }
    // Pixel (x, y) is centred on (x + 0.5, y + 0.5), so the wide stroke is centred on the pixels.
    painter->setPen(
        QPen(ToQColor(Pen.Color), Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawLine(QPointF(from.X + 0.5, from.Y + 0.5), QPointF(x + 0.5, y + 0.5));
  }

  void End() { Painter.reset(); }

 private:
  TBitmap& Owner;
  std::optional<QPainter> Painter;

  // The painter on the pixels, or null while the bitmap is empty.
  QPainter* Begin() {
    if (Owner.Pixels->isNull()) return nullptr;
    Owner.NoteChange();
    if (!Painter) {
      Painter.emplace(Owner.Pixels.get());
      Painter->setRenderHint(QPainter::Antialiasing, false);
      Painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return &*Painter;
  }

  // A font with Height > 0 asks for a cell height; Qt sizes fonts by their em, so the em is
  // scaled by the family's em-to-cell ratio.
  QFont QtFont() const {
    QFont font(QString::fromStdString(Font.Name));
    font.setPixelSize(std::max(1, EmPixels()));
    return font;
  }

  int EmPixels() const {
    if (Font.Height < 0) return -Font.Height;
    if (Font.Height == 0) return MulDiv(DefaultFontPoints, Font.PixelsPerInch, 72);
    QFont reference(QString::fromStdString(Font.Name));
    reference.setPixelSize(1000);
    const QFontMetricsF metrics(reference);
    return static_cast<int>(
        std::lround(Font.Height * 1000.0 / (metrics.ascent() + metrics.descent())));
  }

  int Ascent() const {
    const QFontMetrics metrics(QtFont());
    if (Font.Height <= 0) return metrics.ascent();
    return static_cast<int>(std::lround(Font.Height * double(metrics.ascent()) /
                                        (metrics.ascent() + metrics.descent())));
  }

  // Bresenham from `from` to `to`, leaving the end point out.
  void DrawThinLine(TPoint from, TPoint to) {
    QImage& image = *Owner.Pixels;
    const QRgb color = 0xFF000000 | ColorToRgb(Pen.Color);
    const int dx = std::abs(to.X - from.X);
    const int dy = -std::abs(to.Y - from.Y);
    const int stepX = from.X < to.X ? 1 : -1;
    const int stepY = from.Y < to.Y ? 1 : -1;
    int error = dx + dy;
    for (TPoint p = from; p != to;) {
      if (p.X >= 0 && p.Y >= 0 && p.X < image.width() && p.Y < image.height())
        reinterpret_cast<QRgb*>(image.scanLine(p.Y))[p.X] = color;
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
  DrawingSurface->End();
  QImage resized;
  if (width > 0 && height > 0) {
    // Qt reports a failed allocation only as a null image and a warning, so the bitmap checks the
    // image's limits and allocates the pixels itself.
    const long long bytes = 4LL * width * height;
    if (4LL * width > std::numeric_limits<int>::max() ||
        bytes > std::numeric_limits<qsizetype>::max() / 2)
      throw EOutOfResources("Cannot create a bitmap of " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels: too large");
    auto* data = static_cast<uchar*>(std::malloc(static_cast<std::size_t>(bytes)));
    if (data == nullptr)
      throw EOutOfResources("Cannot create a bitmap of " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels: out of memory");
    resized = QImage(data, width, height, 4 * width, QImage::Format_RGB32, std::free, data);
    resized.fill(Qt::white);
    if (!Pixels->isNull()) {
      QPainter copy(&resized);
      copy.drawImage(0, 0, *Pixels);
    }
  }
  *Pixels = std::move(resized);
  PixelWidth = width;
  PixelHeight = height;
  NoteChange();
}

TCanvas& TBitmap::Canvas() {
  return *DrawingSurface;
}

const QImage& TBitmap::Image() const {
  DrawingSurface->End();
  Changed = false;
  return *Pixels;
}

void TBitmap::NoteChange() {
  if (Changed) return;
  Changed = true;
  if (OnChange) OnChange();
}

}  // namespace zahlwerk
