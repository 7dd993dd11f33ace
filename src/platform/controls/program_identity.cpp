/*
 * Hands the desktop entry's id and the version to Qt's application-wide settings through static
 * setters.
 */
#include "program_identity.hpp"

#include <QGuiApplication>

namespace zahlwerk {

void SetProgramIdentity(const std::string& desktopEntryId, const std::string& version) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(desktopEntryId));
  QCoreApplication::setApplicationVersion(QString::fromStdString(version));
}

}  // namespace zahlwerk
