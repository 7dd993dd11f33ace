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

// The rows of the region's rectangles as runs.
std::vector<TRun> RunsOf(const QRegion& region) {
  std::vector<TRun> runs;
  for (const QRect& part : region)
    for (int row = part.top(); row <= part.bottom(); ++row)
      runs.push_back({row, part.left(), part.right() + 1});
  return runs;
}

// The panel's two rings, each a pixel wide: the outer one raised, light on top and left and dark
// on right and bottom, the inner one sunken, the other way round. Where a ring's sides meet, right
// and bottom win; at the smallest sizes a ring takes what room there is, where QFrame leaves its
// rings out.
void PaintBevels(QFrame& panel) {
  QPainter painter(&panel);
  const QColor light = panel.palette().color(QPalette::Light);
  const QColor dark = panel.palette().color(QPalette::Dark);
  QRect ring = panel.rect();
  for (const auto& [topLeft, bottomRight] : {std::pair{light, dark}, std::pair{dark, light}}) {
    painter.fillRect(ring.left(), ring.top(), ring.width() - 1, 1, topLeft);
    painter.fillRect(ring.left(), ring.top(), 1, ring.height() - 1, topLeft);
    painter.fillRect(ring.left(), ring.bottom(), ring.width(), 1, bottomRight);
    painter.fillRect(ring.right(), ring.top(), 1, ring.height(), bottomRight);
    ring.adjust(1, 1, -1, -1);
    if (ring.isEmpty()) return;
  }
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

QSize TImage::DeviceSize() const {
  return {static_cast<int>(std::lround(width() * devicePixelRatioF())),
          static_cast<int>(std::lround(height() * devicePixelRatioF()))};
}

void TImage::ShowAll() {
  DueRuns.clear();
  DueRegion = rect();
  update();
}

// The region is the bands' rectangles, which are as QRegion keeps a region apart from joining
// bands of the same spans; on a screen of another scale they are scaled outwards. Two ticks before
// one paint are painted as their region.
void TImage::ShowCrosses(const TCrossPixels& crosses, const std::vector<int>& numbers) {
  std::vector<QRect> rects;
  for (const TRun& span : crosses.Bands(numbers, BandHeight))
    rects.emplace_back(span.Left, span.Row * BandHeight, span.Right - span.Left,
                       std::min(BandHeight, Picture.Height() - span.Row * BandHeight));
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  const qreal ratio = devicePixelRatioF();
  DueRuns = DueRegion.isEmpty() && ratio == 1 ? crosses.Runs(numbers) : std::vector<TRun>{};
  DueRegion = region;
  if (ratio == 1) return update(region);
  QRegion scaled;
  for (const QRect& rect : region) scaled += ScaledOutwards(rect, 1 / ratio);
  update(scaled);
}

void TImage::paintEvent(QPaintEvent* event) {
  if (!WriteStraight(event->region(), !DueRuns.empty() && event->region() == DueRegion)) {
    CopyBitmap(event->region());
    Written = nullptr;
  }
  DueRuns.clear();
  DueRegion = {};
  emit Painted();
}

// The region is copied straight from the bitmap into the window's backing store where that is an
// image of 32-bit pixels in the bitmap's byte order, the paint goes there (Qt redirects a
// widget's paint to it) one device pixel a pixel, and the bitmap covers the region: QPainter's
// copy, clipped to the region's many rectangles, costs most of a tick. A paint of exactly a
// tick's region into the pixels the last paint wrote writes only the tick's runs, where the rest
// of the region holds what it held: Qt's X11 and offscreen stores keep one image from paint to
// paint, Wayland's hands its buffers to the compositor and takes others back.
bool TImage::WriteStraight(const QRegion& region, bool tickAlone) {
  static const bool kept = QGuiApplication::platformName() == QLatin1String("xcb") ||
                           QGuiApplication::platformName() == QLatin1String("offscreen");
  auto* store = dynamic_cast<QImage*>(backingStore()->paintDevice());
  const TPixelBuffer from = Picture.Pixels();
  const QPoint origin = mapTo(window(), QPoint(0, 0));
  if (store == nullptr || redirected(nullptr) != store || devicePixelRatioF() != 1 ||
      store->devicePixelRatio() != 1 ||
      !QRect(0, 0, from.Width, from.Height).contains(region.boundingRect()) ||
      !store->rect().contains(QRect(origin, QSize(from.Width, from.Height))) ||
      (store->format() != QImage::Format_RGB32 &&
       store->format() != QImage::Format_ARGB32_Premultiplied))
    return false;
  const bool runsAlone = tickAlone && kept && Written == store->constBits();
  uchar* bits = store->bits() + origin.y() * store->bytesPerLine() + 4 * origin.x();
  CopyRuns(from,
           {reinterpret_cast<std::uint32_t*>(bits), from.Width, from.Height, store->bytesPerLine()},
           runsAlone ? DueRuns : RunsOf(region));
  Written = store->constBits();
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
// panel's two bevels, and the timer, which starts with the window's first paint.
TFrmTip::TFrmTip() : PnlTip(this), ImgTip(&PnlTip, ScreenPixelsPerInch()) {
  setObjectName(QStringLiteral("FrmTip"));
  setWindowTitle(QStringLiteral("Zahlwerk"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  move(WindowLeft, WindowTop);
  resize(ClientSide, ClientSide);

  PnlTip.setObjectName(QStringLiteral("PnlTip"));
  PnlTip.setFrameStyle(QFrame::Box | QFrame::Raised);
  PnlTip.setGeometry(0, 0, ClientSide, ClientSide);
  PnlTip.setFocusPolicy(Qt::StrongFocus);
  PnlTip.installEventFilter(this);

  ImgTip.setObjectName(QStringLiteral("ImgTip"));
  ImgTip.setGeometry(BevelWidth, BevelWidth, ClientSide - 2 * BevelWidth,
                     ClientSide - 2 * BevelWidth);
  // The bitmap has the image's size from the start; the cells are laid out by the first resize.
  ImgTip.Bitmap().SetSize(ImgTip.DeviceSize().width(), ImgTip.DeviceSize().height());
  Ticket.Lay(TTicketLayout(ImgTip.Bitmap().Width(), ImgTip.Bitmap().Height(), {}));
  connect(&ImgTip, &TImage::Click, this, &TFrmTip::ImgTipClick);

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

// The draw starts with the window's first paint, which a window of any size has, where the image
// has none while the panel leaves it no room. The icon comes once the window is on screen:
// reading its pictures would hold up the first paint by a twentieth of the program's start.
void TFrmTip::paintEvent(QPaintEvent*) {
  StartDraw();
  if (windowIcon().isNull()) QTimer::singleShot(0, this, &TFrmTip::ShowIcon);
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

// The panel's frame style gives it the width of its two rings; the rings are painted here.
bool TFrmTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &PnlTip && event->type() == QEvent::Resize) {
    ImgTip.setGeometry(ClientAligned(PnlTip.contentsRect(), ImgTip.geometry()));
    PnlTipResize();
  }
  if (watched != &PnlTip || event->type() != QEvent::Paint) return false;
  PaintBevels(PnlTip);
  return true;
}

// The ticket is laid out in device pixels. When the bitmap cannot have the new size, the ticket
// stays whole at the size it had.
void TFrmTip::PnlTipResize() {
  const QSize device = ImgTip.DeviceSize();
  ImgTip.Bitmap().SetSize(device.width(), device.height());
  Ticket.Lay(TTicketLayout(device.width(), device.height()));
  RowHeight = Ticket.Layout().Metrics.RowHeight;
  ColWidth = Ticket.Layout().Metrics.ColWidth;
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
  AnnounceCheckedChange(PnlTip);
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

// A tick shows the crosses that changed; the first paint, a resize and a paint that failed half
// way show all of the ticket.
void TFrmTip::ShowTip() {
  TBitmap& bitmap = ImgTip.Bitmap();
  const auto changed = Ticket.Show(
      bitmap.Canvas(), [&] { return bitmap.Pixels(); }, Tip);
  changed ? ImgTip.ShowCrosses(Ticket.Crosses(), *changed) : ImgTip.ShowAll();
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

// The window is a frame to assistive technology and the ticket a toggle button, pressed in while
// frozen, whose one action does what a click does, named for what it would do now.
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
            .Perform = [this] { ImgTipClick(); },
            .Checked = [this] { return !Running(); }});
}

}  // namespace zahlwerk
