/*
 * Gives chosen widgets a role, and optionally an action and a checked state, for assistive
 * technology. Announce records these in a map keyed by the widget's address. When Qt asks for an
 * accessible interface, the installed factory looks the object up there and wraps a copy of its
 * entry in a TAnnouncedWidget.
 */
#include "accessibility.hpp"

#include <QAccessibleWidget>
#include <map>

namespace zahlwerk {
namespace {

struct TAnnouncement {
  QAccessible::Role Role;
  TAccessibleAction Action;
};

std::map<const QObject*, TAnnouncement>& Announcements() {
  static std::map<const QObject*, TAnnouncement> announcements;
  return announcements;
}

class TAnnouncedWidget final : public QAccessibleWidget {
 public:
  TAnnouncedWidget(QWidget* widget, const TAnnouncement& announcement)
      : QAccessibleWidget(widget, announcement.Role), Action(announcement.Action) {}

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Action.Perform) names.prepend(Action.Name());
    return names;
  }
  QString localizedActionName(const QString& name) const override {
    return IsOwn(name) ? Action.LocalizedName() : QAccessibleWidget::localizedActionName(name);
  }
  QString localizedActionDescription(const QString& name) const override {
    return IsOwn(name) ? Action.Description() : QAccessibleWidget::localizedActionDescription(name);
  }
  void doAction(const QString& name) override {
    IsOwn(name) ? Action.Perform() : QAccessibleWidget::doAction(name);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = bool(Action.Checked);
    // Testing Checked first keeps an empty one from being called; such a widget is neither
    // checkable nor checked.
    state.checked = Action.Checked && Action.Checked();
    return state;
  }
  // A widget with its own action is presented as a leaf, without its child widgets.
  int childCount() const override { return Action.Perform ? 0 : QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    return Action.Perform ? nullptr : QAccessibleWidget::child(index);
  }

 private:
  TAccessibleAction Action;
  bool IsOwn(const QString& name) const { return Action.Perform && name == Action.Name(); }
};

QAccessibleInterface* AnnouncedWidgets(const QString&, QObject* object) {
  const auto found = Announcements().find(object);
  if (found == Announcements().end()) return nullptr;
  // The cast holds because only Announce adds keys, each from a QWidget.
  return new TAnnouncedWidget(static_cast<QWidget*>(object), found->second);
}

}  // namespace

void Announce(QWidget& widget, QAccessible::Role role, TAccessibleAction action) {
  static const bool installed = (QAccessible::installFactory(AnnouncedWidgets), true);
  (void)installed;
  const auto [entry, added] =
      Announcements().insert_or_assign(&widget, TAnnouncement{role, action});
  // Only a new entry connects, so announcing a widget again adds no second handler. Erasing on
  // destruction keeps a later object at the same address from inheriting the entry.
  if (added)
    QObject::connect(&widget, &QObject::destroyed,
                     [object = &widget] { Announcements().erase(object); });
}

void AnnounceCheckedChange(QWidget& widget) {
  // The bits set here name the states that changed, not their new values, so unchecking is
  // reported the same way.
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(&widget, changed);
  QAccessible::updateAccessibility(&event);
}

}  // namespace zahlwerk
