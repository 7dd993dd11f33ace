#include <QDir>
#include <QPixmap>

#include "window_icon_p.hpp"

namespace zahlwerk {

QIcon WindowIcon(const char* const* xpm) {
  const QPixmap picture(xpm);
  QIcon icon(picture);
  for (const QString& name : QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.png")})) {
    const QPixmap size(QStringLiteral(":/icons/") + name);
    if (!size.isNull() && size.size() != picture.size()) icon.addPixmap(size);
  }
  return icon;
}

}  // namespace zahlwerk
