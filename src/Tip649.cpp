/*
 * Runs a lottery ticket window that draws and paints a new tip on every timer tick, every 80 ms
 * while the timer is enabled. A tick goes from the timer handler through MakeTip, which redraws
 * Tip from Random, to ShowTip, which paints it into the image. A resize takes the same last step
 * with the tip unchanged, after refreshing the cell sizes that ShowTip reads.
 */
#include "Tip649.hpp"

#include <functional>

#include "geometry.hpp"
#include "painting.hpp"

namespace zahlwerk {

#include "Tip649.xpm"

TFrmTip* FrmTip = nullptr;

// The window's layout, in the order it is loaded: the window, the panel, the image inside the
// panel, and the timer, which is armed as soon as its handler is bound.
TFrmTip::TFrmTip()
    : TForm({.Left = 200,
             .Top = 108,
             .ClientWidth = 240,
             .ClientHeight = 240,
             .Caption = "Zahlwerk",
             .Sizeable = true,
             .MinimizeBox = true,
             .MaximizeBox = true,
             .WindowState = wsNormal,
             .Icon = Tip649Icon,
             .OnCreate = std::bind_front(&TFrmTip::FormCreate, this)}),
      PnlTip(*this, {.Left = 0,
                     .Top = 0,
                     .Width = 240,
                     .Height = 240,
                     .Align = alClient,
                     .BevelInner = bvLowered,
                     .BevelOuter = bvRaised,
                     .BevelWidth = 1,
                     .BorderWidth = 0,
                     .TabOrder = 0,
                     .OnResize = std::bind_front(&TFrmTip::PnlTipResize, this)}),
      ImgTip(PnlTip, {.Left = 2,
                      .Top = 2,
                      .Width = 236,
                      .Height = 236,
                      .Align = alClient,
                      .OnClick = std::bind_front(&TFrmTip::ImgTipClick, this)}),
      TmrTip({.Interval = 80,
              .Enabled = true,
              .OnTimer = std::bind_front(&TFrmTip::TmrTipTimer, this)}) {}

// The bitmap and cell sizes must match the image before ShowTip paints; both follow the image, not
// the panel, so 236 x 236 inside a 240 x 240 panel.
void TFrmTip::PnlTipResize(TObject*) {
  TBitmap& bitmap = ImgTip.Picture.Bitmap();
  bitmap.SetWidth(ImgTip.Width());
  bitmap.SetHeight(ImgTip.Height());
  const TCellMetrics metrics = CellMetrics(ImgTip.Width(), ImgTip.Height());
  RowHeight = metrics.RowHeight;
  ColWidth = metrics.ColWidth;
  ShowTip();
}

// Has to run before the first resize: zeroing the cell sizes later would leave ticks painting with
// zeros until the next PnlTipResize.
void TFrmTip::FormCreate(TObject*) {
  Random.Seed(MillisecondsSinceMidnightUtc());
  ColWidth = 0;
  RowHeight = 0;
  Tip = {};
}

// Pauses or resumes the draws; Tip and Random stay untouched, so the sequence continues where it
// stopped.
void TFrmTip::ImgTipClick(TObject*) {
  TmrTip.SetEnabled(!TmrTip.Enabled());
}

void TFrmTip::TmrTipTimer(TObject*) {
  MakeTip();
}

void TFrmTip::MakeTip() {
  DrawTip(Tip, Random);
  ShowTip();
}

void TFrmTip::ShowTip() {
  TCanvas& canvas = ImgTip.Canvas();
  PaintTicket(canvas, ImgTip.Width(), ImgTip.Height(), RowHeight, ColWidth, Tip);
}

}  // namespace zahlwerk
