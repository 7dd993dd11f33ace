// Packs icon files into the form the program reads its window icon from (icon_pack_p.hpp); run
// by the build.
// Usage: zahlwerk-pack-icons OUTPUT PICTURE...
#include <QFile>
#include <QImage>
#include <cstdio>
#include <vector>

#include "icon_pack_p.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: zahlwerk-pack-icons OUTPUT PICTURE...\n", stderr);
    return 2;
  }
  std::vector<QImage> pictures;
  for (int index = 2; index < argc; ++index) {
    QImage picture(QString::fromLocal8Bit(argv[index]));
    if (picture.isNull()) {
      std::fprintf(stderr, "zahlwerk-pack-icons: cannot read %s\n", argv[index]);
      return 1;
    }
    pictures.push_back(std::move(picture));
  }
  QFile output(QString::fromLocal8Bit(argv[1]));
  const QByteArray packed = zahlwerk::PackIcons(pictures);
  if (!output.open(QIODevice::WriteOnly) || output.write(packed) != packed.size() ||
      !output.flush()) {
    std::fprintf(stderr, "zahlwerk-pack-icons: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
