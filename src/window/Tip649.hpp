#pragma once
// The program's one window: a ticket that shows a new weighted tip every 80 ms, freezes on a
// click and resumes on the next, and rescales with the window.

#include "model/tip.hpp"
#include "platform/controls/form.hpp"
#include "platform/controls/image.hpp"
#include "platform/controls/panel.hpp"
#include "platform/controls/timer.hpp"

namespace zahlwerk {

class TFrmTip : public TForm {
 public:
  TFrmTip();

  TPanel PnlTip;
  TImage ImgTip;
  TTimer TmrTip;

  void PnlTipResize(TObject* Sender);
  void FormCreate(TObject* Sender);
  void ImgTipClick(TObject* Sender);
  void TmrTipTimer(TObject* Sender);
  void PnlTipKeyDown(TObject* Sender, int Key, TShiftState Shift);

  // Read by tests and assistive output; the window alone changes them.
  double GetRowHeight() const { return RowHeight; }
  double GetColWidth() const { return ColWidth; }
  const TTip& GetTip() const { return Tip; }

 private:
  double RowHeight = 0;
  double ColWidth = 0;
  TTip Tip;
  TRandom Random;

  void MakeTip();
  void ShowTip();
  void DescribeTicket();
  void AnnounceTicket();
};

extern TFrmTip* FrmTip;

}  // namespace zahlwerk
