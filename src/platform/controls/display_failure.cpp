/*
 * Builds the line in two halves: where the displays are said to be, then the reasons, filtered
 * from Qt's messages and joined with semicolons. If no message is left after filtering, a general
 * reason takes their place.
 */
#include "display_failure.hpp"

#include <QStringList>

#include "platform/translation/translation.hpp"

namespace zahlwerk {
namespace {

QString Located(const char* variable, const QString& value) {
  return value.isEmpty() ? Translate("TApplication", "%1 not set").arg(variable)
                         : QStringLiteral("%1=%2").arg(variable, value);
}

}  // namespace

QString DisplayFailure(const QList<TPlatformMessage>& messages, const QString& display,
                       const QString& waylandDisplay) {
  QStringList reasons;
  for (const TPlatformMessage& message : messages) {
    if (!message.Category.startsWith(QLatin1String("qt.qpa."))) continue;
    // simplified() turns line breaks into spaces, and the final full stops go so that the "; "
    // between reasons reads well.
    QString line = message.Text.simplified();
    while (line.endsWith(QLatin1Char('.'))) line.chop(1);
    if (!line.isEmpty()) reasons << line;
  }
  if (reasons.isEmpty()) reasons << Translate("TApplication", "Qt found no platform plugin");
  const QString where = Located("WAYLAND_DISPLAY", waylandDisplay) + QStringLiteral(", ") +
                        Located("DISPLAY", display);
  // Both values go in with one arg() call, so a "%2" inside the first is not taken for a
  // placeholder.
  return Translate("TApplication", "cannot open a window (%1): %2")
      .arg(where, reasons.join(QStringLiteral("; ")));
}

}  // namespace zahlwerk
