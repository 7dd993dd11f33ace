#pragma once
// The program's one window on the Win32 API: a ticket that shows a new weighted tip every period,
// freezes on a click and resumes on the next, and rescales with the window. The window FrmTip
// holds the panel PnlTip, whose two bevelled rings frame the image ImgTip, which shows the
// ticket's bitmap one pixel on one device pixel; TmrTip is the draw's timer.

#include <windows.h>

#include "accessibility.hpp"
#include "gdi_bitmap.hpp"
#include "geometry/geometry.hpp"
#include "model/tip.hpp"
#include "painting/changed_parts.hpp"
#include "pixels/pixels.hpp"

namespace zahlwerk {

class TFrmTip {
 public:
  // Makes the window, hidden; `Show` shows it as the program was asked to start.
  TFrmTip();
  ~TFrmTip();
  TFrmTip(const TFrmTip&) = delete;
  TFrmTip& operator=(const TFrmTip&) = delete;
  void Show(int how);

  HWND FrmTip = nullptr;
  HWND PnlTip = nullptr;
  HWND ImgTip = nullptr;
  static constexpr UINT_PTR TmrTip = 1;

  void PnlTipResize();
  void FormCreate();
  void ImgTipClick();
  void TmrTipTimer();

 private:
  double RowHeight = 0;
  double ColWidth = 0;
  TTip Tip;
  TRandom Random;
  TGdiBitmap Bitmap;
  TTicketPicture Ticket;
  bool Running = true;
  bool Started = false;
  bool Pressed = false;
  bool ShowingError = false;
  IAccessible* Accessible = nullptr;

  void MakeTip();
  void ShowTip();
  void StartDraw();
  TAccessibleTexts Describe() const;
  void DescriptionChanged() const;
  void CopyTip() const;
  void PaintBevel(HDC context) const;
  void PaintImage(HDC context, const RECT& area);
  void ShowError(const char* text);
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace zahlwerk
