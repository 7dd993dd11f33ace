/*
 * Keeps a memory device context and a 32-bit DIB section whose pixels are reached in two ways: GDI
 * draws rectangles and text, while lines and callers of Buffer touch the memory directly. GDI may
 * hold drawing back in a batch, so GdiFlush has to come before direct access. Pen, brush and font
 * are plain settings that Prepare carries into the context before GDI draws or measures.
 */
#include "gdi_bitmap.hpp"

#include <string>

#include "texts.hpp"

namespace zahlwerk {
namespace {

// TColor has red in the high byte and COLORREF has it in the low one: 0xFF8000 becomes 0x0080FF.
COLORREF ColorRefOf(TColor color) {
  return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

}  // namespace

TGdiBitmap::TGdiBitmap(int pixelsPerInch) : Memory(CreateCompatibleDC(nullptr)) {
  Font.PixelsPerInch = pixelsPerInch;
  // The context's original bitmap is kept to be selected again whenever a section has to be let
  // go.
  FirstBitmap = GetCurrentObject(Memory, OBJ_BITMAP);
  // With the stock DC pen and brush selected once, a colour change needs no new GDI object.
  SelectObject(Memory, GetStockObject(DC_PEN));
  SelectObject(Memory, GetStockObject(DC_BRUSH));
}

TGdiBitmap::~TGdiBitmap() {
  // GDI objects must not be deleted while selected, so the first bitmap and a stock font take
  // their places before the deletes.
  SelectObject(Memory, FirstBitmap);
  SelectObject(Memory, GetStockObject(SYSTEM_FONT));
  if (Section != nullptr) DeleteObject(Section);
  if (Selected != nullptr) DeleteObject(Selected);
  DeleteDC(Memory);
}

void TGdiBitmap::SetSize(int width, int height) {
  if (width == Pixels.Width && height == Pixels.Height) return;
  HBITMAP section = nullptr;
  void* bits = nullptr;
  if (width > 0 && height > 0) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, so row 0 in memory is the top row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Thrown before any member changes, so the old bitmap and its size stay in use.
    if (section == nullptr)
      throw EOutOfResources(
          Text(TextId::BitmapOutOfMemory, {std::to_string(width), std::to_string(height)}));
  }
  const TPixelBuffer buffer{.Bits = static_cast<std::uint32_t*>(bits),
                            .Width = width,
                            .Height = height,
                            .Stride = std::ptrdiff_t{width} * 4};
  // The new area starts white and the overlap is copied over it. Going from 300 x 300 to 400 x 200
  // copies 200 rows of 300 pixels and leaves 100 white columns on the right.
  for (int y = 0; y < height; ++y) std::fill_n(buffer.Row(y), width, PixelOf(clWhite));
  if (Section != nullptr) {
    GdiFlush();
    for (int y = 0; y < std::min(height, Pixels.Height); ++y)
      std::copy_n(Pixels.Row(y), std::min(width, Pixels.Width), buffer.Row(y));
  }
  // The old section leaves the context before it is deleted. An empty size has no section, so the
  // first bitmap is selected instead.
  SelectObject(Memory, section != nullptr ? section : FirstBitmap);
  if (Section != nullptr) DeleteObject(Section);
  Section = section;
  Pixels = buffer;
}

const TPixelBuffer& TGdiBitmap::Buffer() {
  GdiFlush();
  return Pixels;
}

// Only what changed since the last call is handed to GDI again: a paint sets the same font 49
// times over.
void TGdiBitmap::Prepare() {
  SetDCPenColor(Memory, ColorRefOf(Pen.Color));
  SetDCBrushColor(Memory, ColorRefOf(Brush.Color));
  if (Selected == nullptr || Font.Name != SelectedFont.Name || Font.Height != SelectedFont.Height ||
      Font.PixelsPerInch != SelectedFont.PixelsPerInch) {
    // A height of 0 means the default size, turned from points into pixels: 9 points at 96 per
    // inch would give -12. The minus sign asks GDI for the character height, not the cell height.
    const int height =
        Font.Height != 0 ? Font.Height : -MulDiv(DefaultFontPoints, Font.PixelsPerInch, 72);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, Font.Name.c_str());
    SelectObject(Memory, font);
    if (Selected != nullptr) DeleteObject(Selected);
    Selected = font;
    SelectedFont = Font;
  }
  SetTextColor(Memory, ColorRefOf(Font.Color));
  SetBkColor(Memory, ColorRefOf(Brush.Color));
}

// GDI leaves out the right and bottom edges: 0, 0, 10, 10 covers pixels 0 to 9. The DC pen draws
// the outline one pixel wide, whatever Pen.Width says.
void TGdiBitmap::Rectangle(int x1, int y1, int x2, int y2) {
  Prepare();
  ::Rectangle(Memory, x1, y1, x2, y2);
}

void TGdiBitmap::TextOut(int x, int y, std::string_view text) {
  Prepare();
  ::TextOutA(Memory, x, y, text.data(), static_cast<int>(text.size()));
  PenPos = {x + TextWidth(text), y};
}

int TGdiBitmap::TextWidth(std::string_view text) {
  Prepare();
  SIZE extent{};
  GetTextExtentPoint32A(Memory, text.data(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}

// The height comes from the font's metrics alone, so the text does not matter.
int TGdiBitmap::TextHeight(std::string_view) {
  Prepare();
  TEXTMETRICA metrics{};
  GetTextMetricsA(Memory, &metrics);
  return metrics.tmHeight;
}

void TGdiBitmap::MoveTo(int x, int y) {
  PenPos = {x, y};
}

// Every pen sets exactly the traced stroke's pixels, as the crosses' saved pixels are found.
void TGdiBitmap::LineTo(int x, int y) {
  // Buffer flushes GDI first, so earlier rectangles and text cannot land on top of the line.
  const TPixelBuffer& buffer = Buffer();
  TraceWideStroke(PenPos, {x, y}, Pen.Width, {0, 0, buffer.Width, buffer.Height},
                  [&](int row, int left, int right) {
                    // Fills from left up to but not including right, with no bounds check here;
                    // the bitmap's bounds go to TraceWideStroke above.
                    std::fill(buffer.Row(row) + left, buffer.Row(row) + right, PixelOf(Pen.Color));
                  });
  PenPos = {x, y};
}

}  // namespace zahlwerk
