#pragma once
// The program's one window: a ticket that shows a new weighted tip every period, freezes on a
// click and resumes on the next, and rescales with the window.

#include <QFrame>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "geometry/geometry.hpp"
#include "model/tip.hpp"
#include "painting/changed_parts.hpp"
#include "pixels/pixels.hpp"
#include "platform/graphics/bitmap.hpp"

namespace zahlwerk {

// Shows its bitmap unscaled at its top-left corner, one bitmap pixel on one device pixel; what
// the bitmap does not cover shows the panel's face. A left press released inside is a click;
// the second press of a double click is not.
class TImage final : public QWidget {
  Q_OBJECT

 public:
  TImage(QWidget* parent, int pixelsPerInch);

  // The bitmap, which the window sizes to the image's size in device pixels.
  TBitmap& Bitmap() { return Picture; }
  QSize DeviceSize() const;
  // Asks for a paint of all of the image, or of the pixels of `numbers`' crosses, once the handler
  // is done.
  void ShowAll();
  void ShowCrosses(const TCrossPixels& crosses, const std::vector<int>& numbers);

  // The rows of a band of the region a tick shows: its bands of 32 rows hold about ten times the
  // pixels of the crosses, but lower bands would cost the window system more for their
  // rectangles than the pixels they spare.
  static constexpr int BandHeight = 32;

 signals:
  void Click();
  // After each paint of the image, with the pixels on their way to the screen.
  void Painted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TBitmap Picture;
  bool Pressed = false;

  // The runs of the one tick whose paint is due, while nothing else is; what is due; and the
  // backing store's pixels the last paint wrote straight into, until a paint goes through QPainter.
  std::vector<TRun> DueRuns;
  QRegion DueRegion;
  const uchar* Written = nullptr;

  bool WriteStraight(const QRegion& region, bool tickAlone);
  void CopyBitmap(const QRegion& region);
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
  TTicketPicture Ticket;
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
