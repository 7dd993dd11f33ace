#include "accessibility.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <map>

namespace zahlwerk {

namespace {

struct Announcement {
  QAccessible::Role Role = QAccessible::Client;
  TAccessibleAction Action;
};

std::map<const QObject*, Announcement>& Announcements() {
  static std::map<const QObject*, Announcement> announcements;
  return announcements;
}

QString Text(const std::function<std::string()>& text) {
  return text ? QString::fromStdString(text()) : QString();
}

// A widget as its announcement describes it; its own action comes before the widget's others.
class AnnouncedWidget final : public QAccessibleWidget {
 public:
  AnnouncedWidget(QWidget* widget, const Announcement& announcement)
      : QAccessibleWidget(widget, announcement.Role), Action(announcement.Action) {}

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Action.Perform) names.prepend(Text(Action.Name));
    return names;
  }
  QString localizedActionName(const QString& name) const override {
    if (!IsOwn(name)) return QAccessibleWidget::localizedActionName(name);
    return Action.LocalizedName ? Text(Action.LocalizedName) : name;
  }
  QString localizedActionDescription(const QString& name) const override {
    return IsOwn(name) ? Text(Action.Description)
                       : QAccessibleWidget::localizedActionDescription(name);
  }
  void doAction(const QString& name) override {
    if (IsOwn(name))
      Action.Perform();
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  TAccessibleAction Action;
  bool IsOwn(const QString& name) const { return Action.Perform && name == Text(Action.Name); }
};

QAccessibleInterface* AnnouncedWidgets(const QString&, QObject* object) {
  const auto found = Announcements().find(object);
  if (found == Announcements().end() || !object->isWidgetType()) return nullptr;
  return new AnnouncedWidget(static_cast<QWidget*>(object), found->second);
}

Announcement& AnnouncementOf(TControl& control) {
  static const bool installed = (QAccessible::installFactory(AnnouncedWidgets), true);
  (void)installed;
  QWidget* widget = control.Widget();
  const auto [entry, added] = Announcements().try_emplace(widget);
  if (added)
    QObject::connect(widget, &QObject::destroyed, [widget] { Announcements().erase(widget); });
  return entry->second;
}

}  // namespace

void SetAccessibleRole(TControl& control, TAccessibleRole role) {
  AnnouncementOf(control).Role =
      role == TAccessibleRole::Window ? QAccessible::Window : QAccessible::Button;
}

void SetAccessibleAction(TControl& control, TAccessibleAction action) {
  AnnouncementOf(control).Action = std::move(action);
}

}  // namespace zahlwerk
