#pragma once
// For programs that run the window without a display: Qt's offscreen platform unless the caller
// chose another through QT_QPA_PLATFORM.

#include <QByteArray>
#include <QtGlobal>

namespace zahlwerk {

inline void UseOffscreenPlatformUnlessChosen() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace zahlwerk
