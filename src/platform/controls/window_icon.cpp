#include <QByteArrayView>
#include <QPixmap>
#include <QResource>

#include "icon_pack_p.hpp"
#include "window_icon_p.hpp"

namespace zahlwerk {

QIcon WindowIcon(const char* const* xpm) {
  const QPixmap picture(xpm);
  QIcon icon(picture);
  const QResource pack(QStringLiteral(":/icons/sizes"));
  const QByteArray packed = pack.uncompressedData();
  // The pictures stay in the format the window manager is given them in, so that showing the
  // window does not convert them once more.
  for (QImage& size : UnpackIcons(QByteArrayView(packed)))
    if (size.size() != picture.size())
      icon.addPixmap(QPixmap::fromImage(std::move(size), Qt::NoFormatConversion));
  return icon;
}

}  // namespace zahlwerk
