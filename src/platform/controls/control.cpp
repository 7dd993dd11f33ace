/*
 * Passes a control's bounds and accessible texts straight to its Qt widget, which holds the only
 * copy, so nothing here can fall out of step with it. AlignControls goes through the adopted
 * children and fits the client-aligned ones to ClientArea.
 */
#include "control.hpp"

#include <QWidget>

#include "qt_conversions_p.hpp"

namespace zahlwerk {

// One empty side is enough to keep the old bounds: an area 300 wide and 0 high leaves the child as
// it was.
TRect ClientAlignedBounds(TRect area, TRect previous) {
  return area.Width() > 0 && area.Height() > 0 ? area : previous;
}

int TControl::Left() const {
  return Widget()->x();
}
int TControl::Top() const {
  return Widget()->y();
}
int TControl::Width() const {
  return Widget()->width();
}
int TControl::Height() const {
  return Widget()->height();
}
TRect TControl::BoundsRect() const {
  return FromQRect(Widget()->geometry());
}
void TControl::SetBounds(TRect bounds) {
  Widget()->setGeometry(ToQRect(bounds));
}

void TControl::SetAccessibleName(const std::string& name) {
  Widget()->setAccessibleName(QString::fromStdString(name));
}

void TControl::SetAccessibleDescription(const std::string& description) {
  Widget()->setAccessibleDescription(QString::fromStdString(description));
}

std::string TControl::AccessibleDescription() const {
  return Widget()->accessibleDescription().toStdString();
}

TRect TWinControl::ClientArea() const {
  return {0, 0, Width(), Height()};
}

// The children are held by plain pointer, so each must still exist when this runs.
void TWinControl::AlignControls() {
  for (TControl* child : Children) {
    if (child->Align == alClient)
      child->SetBounds(ClientAlignedBounds(ClientArea(), child->BoundsRect()));
  }
}

}  // namespace zahlwerk
