// The window after a paint that fails half way, as when memory runs out while the ticket is
// painted anew: the failure is reported, and the next tick paints the whole ticket again. Every
// allocation through operator new above a size fails while a test asks for it, so this test
// has a binary of its own, which the sanitizers' allocator cannot stand in for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#include "geometry/geometry.hpp"
#include "painting/painting.hpp"
#include "support/main_form.hpp"

namespace {

std::atomic<std::size_t> FailAbove = std::numeric_limits<std::size_t>::max();

}  // namespace

void* operator new(std::size_t size) {
  if (size <= FailAbove) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  }
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace zahlwerk {
namespace {

QImage WholePaint(QSize size, const TTip& tip) {
  TBitmap bitmap;
  bitmap.SetSize(size.width(), size.height());
  PaintTicket(bitmap.Canvas(), TTicketLayout(size.width(), size.height()), tip);
  return bitmap.Image();
}

class PaintFailure : public testing::Test, protected MainForm {};

// At 1000 x 1000 the ticket itself is painted into the bitmap, whose pixels come from malloc;
// saving the pixels under its crosses then takes vectors of more than 64 KiB, which fail.
TEST_F(PaintFailure, IsReportedAndTheNextTickPaintsTheWholeTicket) {
  ASSERT_TRUE(ShowAndWaitForPaint());
  Form().TmrTip.stop();
  Form().TmrTipTimer();
  const QSize ticket(1000, 1000);
  FailAbove = 64 * 1024;
  Form().resize(ticket.width() + 4, ticket.height() + 4);
  QApplication::processEvents();
  FailAbove = std::numeric_limits<std::size_t>::max();
  ASSERT_EQ(Errors.size(), 1u) << "the failed paint is reported once";
  const QImage halfWay = Form().ImgTip.Bitmap().Image();
  ASSERT_EQ(halfWay.size(), ticket);
  ASSERT_NE(halfWay, WholePaint(ticket, Form().GetTip())) << "the paint did not fail half way";

  Form().TmrTipTimer();
  EXPECT_EQ(Form().ImgTip.Bitmap().Image(), WholePaint(ticket, Form().GetTip()));
  Form().TmrTipTimer();
  EXPECT_EQ(Form().ImgTip.Bitmap().Image(), WholePaint(ticket, Form().GetTip()));
}

}  // namespace
}  // namespace zahlwerk
