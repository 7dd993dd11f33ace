#include "bitmap.hpp"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "available_memory.hpp"
#include "bitmap_canvas_p.hpp"
#include "platform/translation/translation.hpp"

namespace zahlwerk {

TBitmap::TBitmap(int pixelsPerInch)
    : DrawingSurface(std::make_unique<TBitmapCanvas>(pixelsPerInch)) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
  return DrawingSurface->Width();
}
int TBitmap::Height() const {
  return DrawingSurface->Height();
}

// Qt answers a size beyond its limits, or one it cannot allocate, with a null image and a warning;
// Linux grants more than it has, so a size that does not fit what is available is not asked for.
void TBitmap::SetSize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == Width() && height == Height()) return;
  const QImage& old = DrawingSurface->Pixels();
  QImage resized;
  if (width > 0 && height > 0) {
    const auto sizeText = [&](const char* source) {
      return Translate("TBitmap", source).arg(width).arg(height).toStdString();
    };
    if (4LL * width > std::numeric_limits<int>::max() ||
        4LL * width * height > std::numeric_limits<qsizetype>::max() / 2)
      throw EOutOfResources(sizeText(
          QT_TRANSLATE_NOOP("TBitmap", "Cannot create a picture of %1 x %2 pixels: too large")));
    // Shown, the pixels take as much again in the window's backing store.
    if (FitsInAvailableMemory(2 * 4LL * width * height))
      resized = QImage(width, height, QImage::Format_RGB32);
    if (resized.isNull())
      throw EOutOfResources(sizeText(
          QT_TRANSLATE_NOOP("TBitmap", "Cannot create a picture of %1 x %2 pixels: out of memory")));
    resized.fill(Qt::white);
    const int keptBytes = 4 * std::min(width, old.width());
    for (int y = 0; y < std::min(height, old.height()); ++y)
      std::memcpy(resized.scanLine(y), old.constScanLine(y), keptBytes);
  }
  DrawingSurface->Replace(std::move(resized), width, height);
}

TCanvas& TBitmap::Canvas() {
  return *DrawingSurface;
}

template <typename Visit>
void TStrokePixels::ForEachRun(const std::vector<TStroke>& strokes, Visit visit) const {
  for (const TStroke& stroke : strokes) {
    const auto saved = std::find_if(Strokes.begin(), Strokes.end(), [&](const TSavedStroke& kept) {
      return kept.Stroke == stroke;
    });
    if (saved == Strokes.end()) continue;
    const std::uint32_t* pixels = Pixels.data() + saved->FirstPixel;
    for (std::size_t run = saved->FirstRun; run < saved->EndRun; ++run) {
      visit(Runs[run], pixels);
      pixels += Runs[run].Right - Runs[run].Left;
    }
  }
}

TStrokePixels TBitmap::SavedStrokes(const std::vector<TStroke>& strokes, int width) {
  TStrokePixels saved;
  saved.Width = Width();
  saved.Height = Height();
  for (const TStroke& stroke : strokes) {
    const std::size_t firstRun = saved.Runs.size();
    const std::size_t firstPixel = saved.Pixels.size();
    DrawingSurface->Trace(stroke.From, stroke.To, width,
                          [&](QRgb* pixels, int row, int left, int right) {
                            saved.Runs.push_back({row, left, right});
                            saved.Pixels.insert(saved.Pixels.end(), pixels + left, pixels + right);
                          });
    saved.Strokes.push_back({stroke, firstRun, saved.Runs.size(), firstPixel});
  }
  return saved;
}

void TBitmap::RestoreStrokes(const TStrokePixels& saved, const std::vector<TStroke>& strokes) {
  if (saved.Width != Width() || saved.Height != Height()) return;
  QImage& image = DrawingSurface->Pixels();
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  saved.ForEachRun(strokes, [&](const TStrokePixels::TRun& run, const std::uint32_t* pixels) {
    std::copy(pixels, pixels + (run.Right - run.Left),
              reinterpret_cast<QRgb*>(bits + run.Row * stride) + run.Left);
  });
}

void TBitmap::FillStrokes(const TStrokePixels& saved, const std::vector<TStroke>& strokes,
                          TColor color) {
  if (saved.Width != Width() || saved.Height != Height()) return;
  QImage& image = DrawingSurface->Pixels();
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const QRgb rgb = OpaqueRgb(color);
  saved.ForEachRun(strokes, [&](const TStrokePixels::TRun& run, const std::uint32_t*) {
    auto* pixels = reinterpret_cast<QRgb*>(bits + run.Row * stride);
    std::fill(pixels + run.Left, pixels + run.Right, rgb);
  });
}

const QImage& TBitmap::Image() const {
  return DrawingSurface->Pixels();
}

}  // namespace zahlwerk
