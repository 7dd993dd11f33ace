#pragma once
// The one line the program leaves on stderr when Qt cannot open a window: what Qt's platform
// plugins reported on the way, and where the displays they would connect to are said to be.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace zahlwerk {

struct TPlatformMessage {
  QtMsgType Type = QtWarningMsg;
  QString Category;
  QString Text;
};

// Keeps the messages of Qt's platform categories (qt.qpa.*), each on one line, in the order
// they came; others are unrelated to the failure and left out.
QString DisplayFailure(const QList<TPlatformMessage>& messages, const QString& display,
                       const QString& waylandDisplay);

}  // namespace zahlwerk
