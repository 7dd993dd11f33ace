#include "Tip649.hpp"

#include <functional>

#include "geometry/geometry.hpp"
#include "painting/painting.hpp"
#include "platform/controls/accessibility.hpp"
#include "platform/controls/application.hpp"
#include "platform/translation/translation.hpp"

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
                     .TabStop = true,
                     .OnResize = std::bind_front(&TFrmTip::PnlTipResize, this),
                     .OnKeyDown = std::bind_front(&TFrmTip::PnlTipKeyDown, this)}),
      ImgTip(PnlTip, {.Left = 2,
                      .Top = 2,
                      .Width = 236,
                      .Height = 236,
                      .Align = alClient,
                      .OnClick = std::bind_front(&TFrmTip::ImgTipClick, this)}),
      TmrTip({.Interval = 80,
              .Enabled = true,
              .OnTimer = std::bind_front(&TFrmTip::TmrTipTimer, this)}) {}

// The ticket is laid out in device pixels, which are the image's pixels on an ordinary screen.
// The bitmap takes both dimensions at once, so a size it cannot have leaves the whole ticket as it
// was.
void TFrmTip::PnlTipResize(TObject*) {
  ImgTip.Picture.Bitmap().SetSize(ImgTip.DeviceWidth(), ImgTip.DeviceHeight());
  const TCellMetrics metrics = CellMetrics(ImgTip.DeviceWidth(), ImgTip.DeviceHeight());
  RowHeight = metrics.RowHeight;
  ColWidth = metrics.ColWidth;
  ShowTip();
}

void TFrmTip::FormCreate(TObject*) {
  Random.Seed(MillisecondsSinceMidnightUtc());
  ColWidth = 0;
  RowHeight = 0;
  Tip = {};
  AnnounceTicket();
  PnlTip.SetAccessibleName(Translate("TFrmTip", "Ticket"));
  DescribeTicket();
}

void TFrmTip::ImgTipClick(TObject*) {
  TmrTip.SetEnabled(!TmrTip.Enabled());
  DescribeTicket();
}

void TFrmTip::TmrTipTimer(TObject*) {
  MakeTip();
}

// Space and Enter freeze and resume the draw as a click does; Ctrl+C copies the tip.
void TFrmTip::PnlTipKeyDown(TObject* Sender, int Key, TShiftState Shift) {
  if ((Key == VK_SPACE || Key == VK_RETURN) && Shift.Empty()) ImgTipClick(Sender);
  const bool onlyCtrl = Shift.Ctrl && !Shift.Alt && !Shift.Shift;
  if (Key == 'C' && onlyCtrl && !Tip.IsEmpty()) Clipboard().SetAsText(TipText(Tip));
}

void TFrmTip::MakeTip() {
  const bool first = Tip.IsEmpty();
  DrawTip(Tip, Random);
  ShowTip();
  if (first) DescribeTicket();
}

// The ticket fills the bitmap, which has the image's size unless the last resize could not have
// it; then the ticket stays whole at the size it had.
void TFrmTip::ShowTip() {
  TCanvas& canvas = ImgTip.Canvas();
  const TBitmap& bitmap = ImgTip.Picture.Bitmap();
  PaintTicket(canvas, bitmap.Width(), bitmap.Height(), RowHeight, ColWidth, Tip);
}

// What a sighted user sees, for assistive technology: told on every toggle and at the first
// draw, not on every tick.
void TFrmTip::DescribeTicket() {
  if (Tip.IsEmpty())
    PnlTip.SetAccessibleDescription(Translate("TFrmTip", "No tip yet"));
  else if (TmrTip.Enabled())
    PnlTip.SetAccessibleDescription(Translate("TFrmTip", "Drawing"));
  else
    PnlTip.SetAccessibleDescription(FillIn(Translate("TFrmTip", "Tip: %1"), {TipText(Tip)}));
}

// The window is a frame to assistive technology and the ticket a button whose one action does
// what a click does, named for what it would do now. Announced before anything else about them
// is told to assistive technology.
void TFrmTip::AnnounceTicket() {
  SetAccessibleRole(*this, TAccessibleRole::Window);
  SetAccessibleRole(PnlTip, TAccessibleRole::Button);
  SetAccessibleAction(
      PnlTip, {.Name = [this] { return std::string(TmrTip.Enabled() ? "freeze" : "resume"); },
               .LocalizedName =
                   [this] {
                     return TmrTip.Enabled() ? Translate("TFrmTip", "Freeze")
                                             : Translate("TFrmTip", "Resume");
                   },
               .Description =
                   [this] {
                     return TmrTip.Enabled()
                                ? Translate("TFrmTip", "Freeze the draw on the current tip")
                                : Translate("TFrmTip", "Resume the draw");
                   },
               .Perform = [this] { Application().Dispatch(ImgTip.OnClick, &ImgTip); }});
}

}  // namespace zahlwerk
