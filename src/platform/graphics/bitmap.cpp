#include "bitmap.hpp"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "bitmap_canvas_p.hpp"
#include "platform/translation/translation.hpp"
#include "streaming_copy.hpp"

namespace zahlwerk {
namespace {

// Asks for the pixels of a bitmap too large for the caches to lie on the system's large pages
// where it offers them. Every paint writes all of its rows and the screen copy reads many, each
// row on pages of its own; with small pages the processor looks up a page for almost every row,
// which in a virtual machine costs as much as a good part of the row's writing. A hint only:
// without it the bitmap is the same, only slower.
void PreferLargePages([[maybe_unused]] uchar* data, [[maybe_unused]] long long bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t pageBytes = 4096;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t firstPage = (start + pageBytes - 1) & ~(pageBytes - 1);
  const std::uintptr_t lastPage = (start + static_cast<std::uintptr_t>(bytes)) & ~(pageBytes - 1);
  if (firstPage < lastPage)
    madvise(reinterpret_cast<void*>(firstPage), lastPage - firstPage, MADV_HUGEPAGE);
#endif
}

}  // namespace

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
  SetSize(width, Height());
}
void TBitmap::SetHeight(int height) {
  SetSize(Width(), height);
}

void TBitmap::SetSize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == Width() && height == Height()) return;
  DrawingSurface->Flush();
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
    if (LargerThanTheCaches(width, height)) PreferLargePages(data, bytes);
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

// Drawing what is queued leaves the picture what it is, only in the pixels.
const QImage& TBitmap::Image() const {
  DrawingSurface->Flush();
  return *Pixels;
}

void TBitmap::NoteShown() {
  Changed = false;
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
