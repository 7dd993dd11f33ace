/*
 * The first call to Show runs a loop that opens one box after another. exec() keeps handling
 * events, so Show can be entered again meanwhile; such a call only leaves its message in Waiting,
 * which the loop picks up when the box closes.
 */
#include "error_boxes.hpp"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>

namespace zahlwerk {

void ErrorBoxes::Show(const std::string& title, const std::string& message, QWidget* parent) {
  if (IsOpen) {
    if (message != Shown) Waiting = message;
    return;
  }
  IsOpen = true;
  const QPointer<QWidget> over(parent);
  std::optional<std::string> next = message;
  while (next) {
    Shown = std::move(*next);
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                    QString::fromUtf8(Shown.data(), static_cast<qsizetype>(Shown.size())),
                    QMessageBox::Ok, over.data());
    box.exec();
    next = std::exchange(Waiting, std::nullopt);
    // A null `over` alone could also mean that no parent was given, hence the test of `parent`.
    if (parent != nullptr && (over.isNull() || !over->isVisible())) next.reset();
  }
  Shown.clear();
  IsOpen = false;
}

}  // namespace zahlwerk
