#pragma once
// A panel with a bevelled frame that holds other controls and takes keys. This header is free of
// Qt.

#include <memory>

#include "control.hpp"

namespace zahlwerk {

enum TBevelCut { bvNone, bvLowered, bvRaised };

struct TPanelProperties {
  int Left = 0;
  int Top = 0;
  int Width = 185;
  int Height = 41;
  TAlign Align = alNone;
  TBevelCut BevelInner = bvNone;
  TBevelCut BevelOuter = bvRaised;
  int BevelWidth = 1;
  int BorderWidth = 0;
  int TabOrder = 0;
  // A tab stop takes the keyboard focus; the first one in tab order has it when the window opens.
  bool TabStop = false;
  TNotifyEvent OnResize;
  // Runs for Space, Enter and the letter keys pressed while the panel has the focus; a held key's
  // repeats are not presses.
  TKeyEvent OnKeyDown;
};

// OnResize runs once the panel is shown and after every change of its size (maybe without one),
// after its children have been aligned.
class TPanel : public TWinControl {
 public:
  TPanel(TWinControl& parent, const TPanelProperties& properties);
  ~TPanel() override;

  TNotifyEvent OnResize;
  TKeyEvent OnKeyDown;

  QWidget* Widget() const override;
  TRect ClientArea() const override;

 private:
  friend class PanelWidget;
  std::unique_ptr<QWidget> Window;
  TBevelCut Inner;
  TBevelCut Outer;
  int BevelWidth;
  int BorderWidth;
  void Resized();
  void KeyPressed(int key, TShiftState shift);
};

}  // namespace zahlwerk
