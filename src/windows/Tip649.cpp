#include "Tip649.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "config.hpp"
#include "geometry/geometry.hpp"
#include "painting/changed_parts.hpp"
#include "painting/painting.hpp"
#include "texts.hpp"

namespace zahlwerk {
namespace {

// The ticket is laid out in device pixels; its font sizes keep the logical resolution that a
// program unaware of the screen's density sees, as on Linux.
constexpr int LogicalPixelsPerInch = 96;
// A tick shows a changed cross as the bounds of its runs over so many rows at a time: close to
// its pixels, in few rectangles.
constexpr int BandRows = 8;

// A control aligned to its parent's client area takes all of it, or stays where it was while
// the area is empty.
void AlignToClient(HWND control, RECT area) {
  if (IsRectEmpty(&area)) return;
  RECT previous{};
  GetWindowRect(control, &previous);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&previous), 2);
  if (!EqualRect(&previous, &area))
    MoveWindow(control, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

RECT ClientRect(HWND window) {
  RECT area{};
  GetClientRect(window, &area);
  return area;
}

HWND Make(const wchar_t* className, DWORD style, HWND parent, LPVOID self) {
  return CreateWindowExW(0, className, L"Zahlwerk", style, 0, 0, ClientSide, ClientSide, parent,
                         nullptr, GetModuleHandleW(nullptr), self);
}

}  // namespace

TFrmTip::TFrmTip() : Bitmap(LogicalPixelsPerInch) {
  FormCreate();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const wchar_t* name : {L"TFrmTip", L"TPanel", L"TImage"}) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXW);
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = Dispatch;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    if (std::wcscmp(name, L"TFrmTip") == 0) windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    RegisterClassExW(&windowClass);
  }
  FrmTip = Make(L"TFrmTip", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, nullptr, this);
  PnlTip = Make(L"TPanel", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP, FrmTip, this);
  ImgTip = Make(L"TImage", WS_CHILD | WS_VISIBLE, PnlTip, this);
  Accessible = MakeAccessibleButton(
      PnlTip, [this] { return Describe(); }, [this] { ImgTipClick(); });
  const UINT dpi = GetDpiForWindow(FrmTip);
  RECT outer{0, 0, MulDiv(ClientSide, dpi, 96), MulDiv(ClientSide, dpi, 96)};
  AdjustWindowRectExForDpi(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi);
  SetWindowPos(FrmTip, nullptr, WindowLeft, WindowTop, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(PnlTip, WM_SIZE, 0, 0);
}

TFrmTip::~TFrmTip() {
  if (IsWindow(FrmTip)) DestroyWindow(FrmTip);
  Accessible->Release();
}

// A window that opens minimized is not painted until it is restored; its ticks come before.
void TFrmTip::Show(int how) {
  ShowWindow(FrmTip, how);
  if (IsIconic(FrmTip)) StartDraw();
}

// The ticket is laid out in device pixels. When the bitmap cannot have the new size, the ticket
// stays whole at the size it had.
void TFrmTip::PnlTipResize() {
  const RECT image = ClientRect(ImgTip);
  Bitmap.SetSize(image.right, image.bottom);
  Ticket.Lay(TTicketLayout(image.right, image.bottom));
  RowHeight = Ticket.Layout().Metrics.RowHeight;
  ColWidth = Ticket.Layout().Metrics.ColWidth;
  ShowTip();
}

void TFrmTip::FormCreate() {
  Random.Seed(MillisecondsSinceMidnightUtc());
  ColWidth = 0;
  RowHeight = 0;
  Tip = {};
}

// The draw starts with the image's first paint; every change gives it a fresh period.
void TFrmTip::ImgTipClick() {
  Running = !Running;
  if (Running && Started)
    SetTimer(FrmTip, TmrTip, TipPeriodMilliseconds, nullptr);
  else
    KillTimer(FrmTip, TmrTip);
  DescriptionChanged();
}

void TFrmTip::TmrTipTimer() {
  MakeTip();
}

void TFrmTip::MakeTip() {
  const bool first = Tip.IsEmpty();
  DrawTip(Tip, Random);
  ShowTip();
  if (first) DescriptionChanged();
}

// A tick shows the rows of the crosses that changed, a band at a time; the first paint, a resize
// and a paint that failed half way show all of the ticket.
void TFrmTip::ShowTip() {
  const auto changed = Ticket.Show(
      Bitmap, [this] { return Bitmap.Buffer(); }, Tip);
  if (!changed) {
    InvalidateRect(ImgTip, nullptr, FALSE);
    return;
  }
  for (const TRun& band : Ticket.Crosses().Bands(*changed, BandRows)) {
    const RECT area{band.Left, band.Row * BandRows, band.Right, (band.Row + 1) * BandRows};
    InvalidateRect(ImgTip, &area, FALSE);
  }
}

// What a sighted user sees, for assistive technology: told on every toggle and at the first
// draw, not on every tick.
TAccessibleTexts TFrmTip::Describe() const {
  const TextId description = Tip.IsEmpty() ? TextId::NoTipYet
                             : Running     ? TextId::Drawing
                                           : TextId::Tip;
  return {.Name = Text(TextId::Ticket),
          .Description = Text(description, {TipText(Tip)}),
          .DefaultAction = Text(Running ? TextId::Freeze : TextId::Resume)};
}

void TFrmTip::DescriptionChanged() const {
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, PnlTip, OBJID_CLIENT, CHILDID_SELF);
}

void TFrmTip::CopyTip() const {
  if (Tip.IsEmpty() || !OpenClipboard(FrmTip)) return;
  const std::wstring text = Wide(TipText(Tip));
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  EmptyClipboard();
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

// The outer ring raised, highlight on top and left and shadow on right and bottom, the inner ring
// lowered, each drawn as a frame's two halves: top and left first, then right and bottom over
// the corners they share.
void TFrmTip::PaintBevel(HDC context) const {
  RECT ring = ClientRect(PnlTip);
  FillRect(context, &ring, GetSysColorBrush(COLOR_BTNFACE));
  const HBRUSH highlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
  const HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
  for (const auto& [topLeft, bottomRight] : {std::pair{highlight, shadow}, {shadow, highlight}}) {
    const RECT top{ring.left, ring.top, ring.right - 1, ring.top + 1};
    const RECT left{ring.left, ring.top, ring.left + 1, ring.bottom - 1};
    const RECT right{ring.right - 1, ring.top, ring.right, ring.bottom};
    const RECT bottom{ring.left, ring.bottom - 1, ring.right, ring.bottom};
    for (const RECT& side : {top, left}) FillRect(context, &side, topLeft);
    for (const RECT& side : {right, bottom}) FillRect(context, &side, bottomRight);
    InflateRect(&ring, -1, -1);
  }
}

// The bitmap at the image's top-left corner; beyond it, as after a size it could not have, the
// panel's face.
void TFrmTip::PaintImage(HDC context, const RECT& area) {
  BitBlt(context, area.left, area.top, area.right - area.left, area.bottom - area.top,
         Bitmap.Context(), area.left, area.top, SRCCOPY);
  const RECT image = ClientRect(ImgTip);
  const RECT right{Bitmap.Width(), 0, image.right, image.bottom};
  const RECT below{0, Bitmap.Height(), image.right, image.bottom};
  for (const RECT& beyond : {right, below})
    if (!IsRectEmpty(&beyond)) FillRect(context, &beyond, GetSysColorBrush(COLOR_BTNFACE));
  StartDraw();
}

void TFrmTip::StartDraw() {
  if (!std::exchange(Started, true) && Running)
    SetTimer(FrmTip, TmrTip, TipPeriodMilliseconds, nullptr);
}

// One box at a time; errors that come while it shows are not shown.
void TFrmTip::ShowError(const char* text) {
  if (std::exchange(ShowingError, true)) return;
  MessageBoxW(FrmTip, Wide(text).c_str(), L"Zahlwerk", MB_OK | MB_ICONERROR);
  ShowingError = false;
}

LRESULT TFrmTip::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool repeated = (lParam & (1 << 30)) != 0;
  if (window == FrmTip) {
    switch (message) {
      case WM_SIZE:
        if (PnlTip != nullptr) AlignToClient(PnlTip, ClientRect(FrmTip));
        return 0;
      case WM_TIMER:
        if (wParam == TmrTip) TmrTipTimer();
        return 0;
      case WM_SETFOCUS:
        SetFocus(PnlTip);
        return 0;
      case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(FrmTip, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        PnlTipResize();
        return 0;
      }
      case WM_DESTROY:
        KillTimer(FrmTip, TmrTip);
        PostQuitMessage(0);
        return 0;
    }
  } else if (window == PnlTip) {
    switch (message) {
      case WM_SIZE: {
        RECT inner = ClientRect(PnlTip);
        InflateRect(&inner, -BevelWidth, -BevelWidth);
        if (ImgTip == nullptr) return 0;
        AlignToClient(ImgTip, inner);
        PnlTipResize();
        return 0;
      }
      case WM_PAINT: {
        PAINTSTRUCT paint;
        PaintBevel(BeginPaint(PnlTip, &paint));
        EndPaint(PnlTip, &paint);
        return 0;
      }
      case WM_KEYDOWN:
        if ((wParam == VK_SPACE || wParam == VK_RETURN) && !control && !repeated) ImgTipClick();
        if (wParam == 'C' && control) CopyTip();
        if ((wParam == 'Q' || wParam == 'W') && control) PostMessageW(FrmTip, WM_CLOSE, 0, 0);
        return 0;
      case WM_LBUTTONDOWN:
        SetFocus(PnlTip);
        return 0;
      case WM_GETOBJECT:
        return AnswerGetObject(Accessible, PnlTip, wParam, lParam);
    }
  } else if (window == ImgTip) {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        PaintImage(BeginPaint(ImgTip, &paint), paint.rcPaint);
        EndPaint(ImgTip, &paint);
        return 0;
      }
      case WM_LBUTTONDOWN:
        Pressed = true;
        SetCapture(ImgTip);
        SetFocus(PnlTip);
        return 0;
      case WM_LBUTTONDBLCLK:
        Pressed = false;
        return 0;
      case WM_LBUTTONUP: {
        ReleaseCapture();
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const RECT image = ClientRect(ImgTip);
        if (std::exchange(Pressed, false) && PtInRect(&image, at)) ImgTipClick();
        return 0;
      }
    }
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(window, message, wParam, lParam);
}

// An error that escapes a handler is shown, and the program goes on.
LRESULT CALLBACK TFrmTip::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* self = reinterpret_cast<TFrmTip*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->Handle(window, message, wParam, lParam);
  } catch (const std::exception& error) {
    self->ShowError(error.what());
  }
  return 0;
}

}  // namespace zahlwerk
