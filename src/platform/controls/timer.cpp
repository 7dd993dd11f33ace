/*
 * Wraps a QTimer whose ticks go through the application's AfterFirstPaint before the handler is
 * dispatched. Each setter ends in Rearm, the one place that starts the system timer.
 */
#include "timer.hpp"

#include <QTimer>
#include <utility>

#include "application.hpp"

namespace zahlwerk {

TTimer::TTimer(const TTimerProperties& properties) : SystemTimer(std::make_unique<QTimer>()) {
  SystemTimer->setTimerType(Qt::PreciseTimer);
  QObject::connect(SystemTimer.get(), &QTimer::timeout, [this] { Tick(); });
  SetInterval(properties.Interval);
  SetEnabled(properties.Enabled);
  SetOnTimer(properties.OnTimer);
}

TTimer::~TTimer() {
  // A held tick's callback captures this, so it must not run once the timer is gone.
  Application().CancelWaiting(SystemTimer.get());
}

void TTimer::SetEnabled(bool enabled) {
  IsEnabled = enabled;
  Rearm();
}

void TTimer::SetInterval(int interval) {
  Period = interval;
  Rearm();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  OnTimer = std::move(handler);
  Rearm();
}

int TTimer::RemainingTime() const {
  return SystemTimer->isActive() ? SystemTimer->remainingTime() : -1;
}

void TTimer::Rearm() {
  SystemTimer->stop();
  TickHeld = false;
  if (IsEnabled && Period > 0 && OnTimer) SystemTimer->start(Period);
}

void TTimer::Tick() {
  if (TickHeld) return;
  TickHeld = true;
  Application().AfterFirstPaint(SystemTimer.get(), [this] {
    // Rearm clears TickHeld, so a tick still held when a setting changes is dropped here unless a
    // new one has come due since.
    if (!std::exchange(TickHeld, false) || !IsEnabled) return;
    Application().Dispatch(OnTimer, this);
  });
}

}  // namespace zahlwerk
