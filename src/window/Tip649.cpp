#include "Tip649.hpp"

#include <QBackingStore>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "config.hpp"
#include "geometry/geometry.hpp"
#include "painting/changed_parts.hpp"
#include "painting/painting.hpp"
#include "platform/controls/accessibility.hpp"
#include "platform/controls/x11_desktop_entry.hpp"
#include "platform/translation/translation.hpp"

namespace zahlwerk {
namespace {

// The screen's logical resolution, which sizes the ticket's fonts; read once, as the window is
// made.
int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

// A control aligned to its parent's client area takes all of it, or stays where it was while
// the area is empty.
QRect ClientAligned(const QRect& area, const QRect& previous) {
  return area.isEmpty() ? previous : area;
}

// The pixels of `rect` at `scale` times its size, rounded outwards to whole ones.
QRect ScaledOutwards(const QRect& rect, qreal scale) {
  return QRect(QPoint(static_cast<int>(std::floor(rect.left() * scale)),
                      static_cast<int>(std::floor(rect.top() * scale))),
               QPoint(static_cast<int>(std::ceil((rect.right() + 1) * scale)) - 1,
                      static_cast<int>(std::ceil((rect.bottom() + 1) * scale)) - 1));
}

// The runs of device pixels that hold `runs` at 1 / `ratio` of their size, sorted and joined.
std::vector<TRun> LogicalRuns(const std::vector<TRun>& runs, qreal ratio) {
  std::vector<TRun> logical;
  for (const TRun& run : runs) {
    const QRect part = ScaledOutwards(QRect(run.Left, run.Row, run.Right - run.Left, 1), 1 / ratio);
    for (int row = part.top(); row <= part.bottom(); ++row)
      logical.push_back({row, part.left(), part.right() + 1});
  }
  JoinRuns(logical);
  return logical;
}

// The region of sorted, joined runs as QRegion keeps a region: bands of rows, each the rows
// whose spans are the same, those of one band apart from those of the next.
QRegion RegionOf(const std::vector<TRun>& runs) {
  std::vector<QRect> rects;
  std::size_t band = 0;
  for (std::size_t first = 0, end = 0; first < runs.size(); first = end) {
    const int row = runs[first].Row;
    while (end < runs.size() && runs[end].Row == row) ++end;
    const bool sameSpans =
        end - first == rects.size() - band && rects[band].bottom() + 1 == row &&
        std::equal(runs.begin() + first, runs.begin() + end, rects.begin() + band,
                   [](const TRun& run, const QRect& rect) {
                     return run.Left == rect.left() && run.Right == rect.right() + 1;
                   });
    if (sameSpans) {
      for (auto rect = rects.begin() + band; rect != rects.end(); ++rect) rect->setBottom(row);
    } else {
      band = rects.size();
      for (std::size_t run = first; run < end; ++run)
        rects.emplace_back(runs[run].Left, row, runs[run].Right - runs[run].Left, 1);
    }
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

// Read as PNG without guessing the format, which would first ask every image-format plugin.
QIcon ProgramIcon() {
  QIcon icon;
  for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImageReader reader(QStringLiteral(":/icons/%1x%1.png").arg(side), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

}  // namespace

TImage::TImage(QWidget* parent, int pixelsPerInch) : QWidget(parent), Picture(pixelsPerInch) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int TImage::DeviceWidth() const {
  return static_cast<int>(std::lround(width() * devicePixelRatioF()));
}
int TImage::DeviceHeight() const {
  return static_cast<int>(std::lround(height() * devicePixelRatioF()));
}

void TImage::ShowAll() {
  DueRuns.clear();
  PaintDue = true;
  update();
}

void TImage::ShowRuns(std::vector<TRun> runs) {
  const qreal ratio = devicePixelRatioF();
  const QRegion region = RegionOf(ratio == 1 ? runs : LogicalRuns(runs, ratio));
  if (region.isEmpty()) return;
  if (PaintDue || ratio != 1)
    DueRuns.clear();
  else
    std::tie(DueRuns, DueRegion) = std::pair(std::move(runs), region);
  PaintDue = true;
  update(region);
}

// A paint of exactly a tick's runs writes them straight into the backing store, which Qt keeps
// between paints: a copy through QPainter, clipped to the many rectangles of their region, would
// cost most of the tick. Every other paint copies its region from the bitmap.
void TImage::paintEvent(QPaintEvent* event) {
  if (DueRuns.empty() || event->region() != DueRegion || !WriteDueRuns())
    CopyBitmap(event->region());
  DueRuns.clear();
  PaintDue = false;
  emit Painted();
}

// Only where the backing store is an image of 32-bit pixels in the bitmap's byte order that
// holds the whole image, one device pixel a pixel.
bool TImage::WriteDueRuns() {
  auto* store = dynamic_cast<QImage*>(backingStore()->paintDevice());
  const QPoint origin = mapTo(window(), QPoint(0, 0));
  const TPixelBuffer from = Picture.Pixels();
  if (store == nullptr || store->devicePixelRatio() != 1 || origin.x() < 0 || origin.y() < 0 ||
      origin.x() + from.Width > store->width() || origin.y() + from.Height > store->height() ||
      (store->format() != QImage::Format_RGB32 &&
       store->format() != QImage::Format_ARGB32_Premultiplied))
    return false;
  uchar* bits = store->bits() + origin.y() * store->bytesPerLine() + 4 * origin.x();
  const TPixelBuffer to{reinterpret_cast<std::uint32_t*>(bits), from.Width, from.Height,
                        store->bytesPerLine()};
  CopyRuns(from, to, DueRuns);
  return true;
}

void TImage::CopyBitmap(const QRegion& region) {
  QPainter painter(this);
  const QImage& image = Picture.Image();
  const qreal ratio = devicePixelRatioF();
  const QRect covered(0, 0, static_cast<int>(image.width() / ratio),
                      static_cast<int>(image.height() / ratio));
  for (const QRect& part : region.subtracted(covered))
    painter.fillRect(part, palette().color(QPalette::Button));
  // One bitmap pixel on one device pixel, a part at a time: Qt hands one large copy through many
  // parts to its thread pool in pieces, and the hand-overs cost more than the copy.
  painter.scale(1 / ratio, 1 / ratio);
  for (const QRect& part : region) {
    const QRect device = ScaledOutwards(part, ratio);
    painter.drawImage(device, image, device);
  }
}

void TImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Pressed = true;
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Pressed = false;
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !std::exchange(Pressed, false)) return;
  if (rect().contains(event->position().toPoint())) emit Click();
}

// The window's layout, in the order it is loaded: the window, the panel, the image inside the
// panel's two bevels, and the timer, which starts with the first paint.
TFrmTip::TFrmTip() : PnlTip(this), ImgTip(&PnlTip, ScreenPixelsPerInch()) {
  setObjectName(QStringLiteral("FrmTip"));
  setWindowTitle(QStringLiteral("Zahlwerk"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  move(200, 108);
  resize(240, 240);

  PnlTip.setObjectName(QStringLiteral("PnlTip"));
  PnlTip.setFrameStyle(QFrame::Box | QFrame::Raised);
  PnlTip.setGeometry(0, 0, 240, 240);
  PnlTip.setFocusPolicy(Qt::StrongFocus);
  PnlTip.installEventFilter(this);

  ImgTip.setObjectName(QStringLiteral("ImgTip"));
  ImgTip.setGeometry(2, 2, 236, 236);
  // The bitmap has the image's size from the start; the cells are laid out by the first resize.
  ImgTip.Bitmap().SetSize(ImgTip.DeviceWidth(), ImgTip.DeviceHeight());
  Layout = TTicketLayout(ImgTip.DeviceWidth(), ImgTip.DeviceHeight(), {});
  connect(&ImgTip, &TImage::Click, this, &TFrmTip::ImgTipClick);
  connect(&ImgTip, &TImage::Painted, this, &TFrmTip::StartDraw);
  // The icon comes once the ticket is on screen: reading its pictures would hold up the first
  // paint by a twentieth of the program's start.
  connect(&ImgTip, &TImage::Painted, this, &TFrmTip::ShowIcon,
          Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));

  TmrTip.setObjectName(QStringLiteral("TmrTip"));
  TmrTip.setTimerType(Qt::PreciseTimer);
  TmrTip.setInterval(TipPeriodMilliseconds);
  connect(&TmrTip, &QTimer::timeout, this, &TFrmTip::TmrTipTimer);

  // Space and Enter on the ticket do what a click does; Ctrl+C copies the tip; Ctrl+Q and
  // Ctrl+W close the window as its close box does.
  for (const QKeySequence keys : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
    (new QShortcut(keys, &PnlTip, this, &TFrmTip::ImgTipClick, Qt::WidgetShortcut))
        ->setAutoRepeat(false);
  new QShortcut(QKeySequence::Copy, this, [this] {
    if (!Tip.IsEmpty()) QGuiApplication::clipboard()->setText(QString::fromStdString(TipText(Tip)));
  });
  for (const QKeySequence keys : {Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::Key_W})
    new QShortcut(keys, this, this, &QWidget::close);

  FormCreate();
}

// On a screen of another scale the image keeps its size, but not its size in device pixels.
bool TFrmTip::event(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal) PnlTipResize();
  return QWidget::event(event);
}

void TFrmTip::resizeEvent(QResizeEvent*) {
  PnlTip.setGeometry(ClientAligned(rect(), PnlTip.geometry()));
}

// A window that opens minimized is not painted until it is restored; its ticks and its icon come
// before.
void TFrmTip::showEvent(QShowEvent*) {
  if (isMinimized()) {
    StartDraw();
    ShowIcon();
  }
  TagWithDesktopEntry(*this);
}

bool TFrmTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &PnlTip && event->type() == QEvent::Resize) {
    ImgTip.setGeometry(ClientAligned(PnlTip.contentsRect(), ImgTip.geometry()));
    PnlTipResize();
  }
  return false;
}

// The ticket is laid out in device pixels. When the bitmap cannot have the new size, the ticket
// stays whole at the size it had.
void TFrmTip::PnlTipResize() {
  const int width = ImgTip.DeviceWidth();
  const int height = ImgTip.DeviceHeight();
  ImgTip.Bitmap().SetSize(width, height);
  Layout = TTicketLayout(width, height);
  RowHeight = Layout.Metrics.RowHeight;
  ColWidth = Layout.Metrics.ColWidth;
  WholePaintDue = true;
  ShowTip();
}

void TFrmTip::FormCreate() {
  Random.Seed(MillisecondsSinceMidnightUtc());
  ColWidth = 0;
  RowHeight = 0;
  Tip = {};
  AnnounceTicket();
  PnlTip.setAccessibleName(Translate("TFrmTip", "Ticket"));
  DescribeTicket();
}

void TFrmTip::ImgTipClick() {
  const bool running = Running();
  StartAtFirstPaint = false;
  running ? TmrTip.stop() : TmrTip.start();
  DescribeTicket();
}

void TFrmTip::TmrTipTimer() {
  MakeTip();
}

void TFrmTip::MakeTip() {
  const bool first = Tip.IsEmpty();
  DrawTip(Tip, Random);
  ShowTip();
  if (first) DescribeTicket();
}

// A tick turns the crosses the bitmap shows into the tip's; the first paint, a resize and a paint
// that failed half way paint the empty ticket anew first, save its pixels under every cross and
// show all of it.
void TFrmTip::ShowTip() {
  TBitmap& bitmap = ImgTip.Bitmap();
  const bool whole = WholePaintDue;
  // Until the paint is done the bitmap may show neither tip, so one that throws leaves the next
  // paint whole.
  WholePaintDue = true;
  if (whole) {
    PaintTicket(bitmap.Canvas(), Layout, TTip{});
    Crosses = SaveCrosses(bitmap.Pixels(), Layout);
    Shown = TTip{};
  }
  ChangeCrosses(Crosses, bitmap.Pixels(), Shown, Tip);
  const std::vector<int> changed = ChangedNumbers(Shown, Tip);
  Shown = Tip;
  WholePaintDue = false;
  if (whole)
    ImgTip.ShowAll();
  else
    ImgTip.ShowRuns(Crosses.Runs(changed));
}

void TFrmTip::StartDraw() {
  if (std::exchange(StartAtFirstPaint, false)) TmrTip.start();
}

void TFrmTip::ShowIcon() {
  if (windowIcon().isNull()) setWindowIcon(ProgramIcon());
}

// Whether tips are being drawn, or will be from the first paint on.
bool TFrmTip::Running() const {
  return TmrTip.isActive() || StartAtFirstPaint;
}

// What a sighted user sees, for assistive technology: told on every toggle and at the first
// draw, not on every tick.
void TFrmTip::DescribeTicket() {
  if (Tip.IsEmpty())
    PnlTip.setAccessibleDescription(Translate("TFrmTip", "No tip yet"));
  else if (Running())
    PnlTip.setAccessibleDescription(Translate("TFrmTip", "Drawing"));
  else
    PnlTip.setAccessibleDescription(
        Translate("TFrmTip", "Tip: %1").arg(QString::fromStdString(TipText(Tip))));
}

// The window is a frame to assistive technology and the ticket a button whose one action does
// what a click does, named for what it would do now.
void TFrmTip::AnnounceTicket() {
  Announce(*this, QAccessible::Window);
  Announce(PnlTip, QAccessible::Button,
           {.Name = [this] { return QStringLiteral("%1").arg(Running() ? "freeze" : "resume"); },
            .LocalizedName =
                [this] {
                  return Running() ? Translate("TFrmTip", "Freeze")
                                   : Translate("TFrmTip", "Resume");
                },
            .Description =
                [this] {
                  return Running() ? Translate("TFrmTip", "Freeze the draw on the current tip")
                                   : Translate("TFrmTip", "Resume the draw");
                },
            .Perform = [this] { ImgTipClick(); }});
}

}  // namespace zahlwerk
