#pragma once
// A timer on the GUI thread. This header is free of Qt.

#include <memory>

#include "control.hpp"

class QTimer;

namespace zahlwerk {

struct TTimerProperties {
  int Interval = 1000;
  bool Enabled = true;
  TNotifyEvent OnTimer;
};

// Runs only while it is enabled, has an interval and a handler, and starts a fresh period whenever
// one of those changes. Ticks that fall due while a handler runs are not made up, and none is
// handled before the main form's first paint.
class TTimer : public TObject {
 public:
  explicit TTimer(const TTimerProperties& properties);
  ~TTimer() override;

  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool enabled);
  int Interval() const { return Period; }
  void SetInterval(int interval);
  void SetOnTimer(TNotifyEvent handler);
  // Milliseconds until the next tick, or -1 while the timer does not run.
  int RemainingTime() const;
  // What the system timer calls on every period; tests call it to drive ticks.
  void Tick();

 private:
  std::unique_ptr<QTimer> SystemTimer;
  bool IsEnabled = true;
  int Period = 1000;
  bool TickHeld = false;
  TNotifyEvent OnTimer;
  void Rearm();
};

}  // namespace zahlwerk
