// The floor the Windows program is measured against: a Win32 window with a 240 x 240 client area
// where the program's opens, showing a top-down 32-bit DIB section of its client's size that it
// fills afresh and copies to the screen whole every 80 ms, as the Linux floor does with Qt.
#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace {

HDC Memory;
HBITMAP Section;
std::uint32_t* Bits;
int Width;
int Height;
std::uint32_t Shade;

void Resize(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (section == nullptr) return;
  SelectObject(Memory, section);
  if (Section != nullptr) DeleteObject(Section);
  Section = section;
  Bits = static_cast<std::uint32_t*>(bits);
  Width = width;
  Height = height;
  std::fill_n(Bits, std::size_t(Width) * Height, 0xFFFFFF ^ Shade);
}

LRESULT CALLBACK Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (LOWORD(lParam) > 0 && HIWORD(lParam) > 0) Resize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_TIMER:
      Shade ^= 0x000010;
      if (Bits != nullptr) std::fill_n(Bits, std::size_t(Width) * Height, 0xFFFFFF ^ Shade);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC context = BeginPaint(window, &paint);
      BitBlt(context, 0, 0, Width, Height, Memory, 0, 0, SRCCOPY);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  Memory = CreateCompatibleDC(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Handle;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"Minimal";
  RegisterClassW(&windowClass);
  RECT outer{0, 0, 240, 240};
  AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
  const HWND window = CreateWindowW(L"Minimal", L"Minimal", WS_OVERLAPPEDWINDOW, 200, 108,
                                    outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                    nullptr, instance, nullptr);
  SetTimer(window, 1, 80, nullptr);
  ShowWindow(window, show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
