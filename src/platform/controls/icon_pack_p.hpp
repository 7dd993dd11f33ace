// Private to the platform's controls: not part of its interface.
#pragma once

// Icon pictures packed so that the program reads them at start-up without an image decoder (Qt's
// decoders first load every image-format plugin there is): the build packs the icon files, the
// program unpacks them. The packed form is 32-bit little-endian words: for each picture its width,
// its height and its number of runs, then the runs, each a count of equal pixels in row order and
// that pixel as QImage::Format_ARGB32 has it (0xAARRGGBB, not premultiplied).

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <vector>

namespace zahlwerk {

QByteArray PackIcons(const std::vector<QImage>& pictures);

// The pictures in Format_ARGB32, in the order they were packed; a picture whose words run short
// or whose runs do not fill it exactly ends the list.
std::vector<QImage> UnpackIcons(QByteArrayView packed);

}  // namespace zahlwerk
