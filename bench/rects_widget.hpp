#pragma once
// The CPU floor of a tick: a widget that on every tick asks Qt to update twelve 16 x 16 squares,
// the six of the last tick and six new ones, spread over its area as a tip's crosses are over the
// ticket, and paints them with QPainter in one colour or another: what a window costs that
// changes a few small parts of its picture a tick.
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

class TRectsWidget final : public QWidget {
 public:
  static constexpr int Side = 16;

  TRectsWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

  void Tick() {
    ++Ticks;
    QRegion changed;
    for (int square = 0; square < 12; ++square) {
      // Cells of a 7 x 7 grid, a different six each tick.
      const int cell = (Ticks * 6 + square * 5) % 49;
      changed += QRect(width() * (cell % 7) / 7 + width() / 14,
                       height() * (cell / 7) / 7 + height() / 14, Side, Side);
    }
    update(changed);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& part : event->region())
      painter.fillRect(part, Ticks % 2 != 0 ? Qt::blue : Qt::white);
  }

 private:
  int Ticks = 0;
};
