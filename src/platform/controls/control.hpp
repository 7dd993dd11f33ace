#pragma once
// The base of every control: bounds inside a parent, client alignment, the accessible name and
// description, and the events handlers receive. This header is free of Qt.

#include <functional>
#include <string>
#include <vector>

#include "drawing/types.hpp"

class QWidget;

namespace zahlwerk {

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Keys are named by their virtual key codes; letters by their capitals.
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SPACE = 0x20;

struct TShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Empty() const { return !Shift && !Ctrl && !Alt; }
};

using TKeyEvent = std::function<void(TObject* sender, int key, TShiftState shift)>;

enum TAlign { alNone, alClient };

// Where a client-aligned control goes inside `area`: all of it, or where it was when the area is
// empty.
TRect ClientAlignedBounds(TRect area, TRect previous);

// A visible component with bounds inside its parent.
class TControl : public TObject {
 public:
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  TRect BoundsRect() const;
  void SetBounds(TRect bounds);
  TAlign Align = alNone;

  // What assistive technology reads out for the control.
  void SetAccessibleName(const std::string& name);
  void SetAccessibleDescription(const std::string& description);
  std::string AccessibleDescription() const;

  virtual QWidget* Widget() const = 0;
};

// A control that can hold others and aligns them when its size changes.
class TWinControl : public TControl {
 public:
  // The area client-aligned children take.
  virtual TRect ClientArea() const;
  void AlignControls();
  // Registers a child for alignment; children register themselves when made.
  void Adopt(TControl& child) { Children.push_back(&child); }

 private:
  std::vector<TControl*> Children;
};

}  // namespace zahlwerk
