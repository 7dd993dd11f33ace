#pragma once
// The program's one window: a ticket that shows a new weighted tip every period, freezes on a
// click and resumes on the next, and rescales with the window.

#include <QFrame>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "drawing/types.hpp"
#include "model/tip.hpp"
#include "platform/graphics/bitmap.hpp"

namespace zahlwerk {

// Shows its bitmap unscaled at its top-left corner, one bitmap pixel on one device pixel; what
// the bitmap does not cover shows the panel's face. A left press released inside is a click;
// the second press of a double click is not.
class TImage final : public QWidget {
  Q_OBJECT

 public:
  TImage(QWidget* parent, int pixelsPerInch);

  // The bitmap, made the first time at the image's size in device pixels.
  TBitmap& Bitmap();
  int DeviceWidth() const;
  int DeviceHeight() const;
  // Asks for a paint of these parts of the bitmap, in device pixels, once the handler is done.
  void ShowParts(const std::vector<TRect>& parts);

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TBitmap Picture;
  bool Made = false;
  bool Pressed = false;
};

class TFrmTip final : public QWidget {
  Q_OBJECT

 public:
  TFrmTip();

  QFrame PnlTip;
  TImage ImgTip;
  QTimer TmrTip{this};

  void PnlTipResize();
  void FormCreate();
  void ImgTipClick();
  void TmrTipTimer();

  // Read by tests and assistive technology; the window alone changes them.
  double GetRowHeight() const { return RowHeight; }
  double GetColWidth() const { return ColWidth; }
  const TTip& GetTip() const { return Tip; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  double RowHeight = 0;
  double ColWidth = 0;
  TTip Tip;
  TRandom Random;
  // The pixels of every cross with the empty ticket's colours, saved at the last whole paint, and
  // the tip whose crosses the bitmap shows: a tick gives the crosses that go those colours back
  // and sets the new tip's crosses to the crosses' colour.
  TStrokePixels Crosses;
  TTip Shown;
  bool WholePaintDue = true;
  bool StartAtFirstPaint = true;

  void MakeTip();
  void ShowTip();
  void StartDraw();
  void ShowIcon();
  bool Running() const;
  void DescribeTicket();
  void AnnounceTicket();
};

}  // namespace zahlwerk
