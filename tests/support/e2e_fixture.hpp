#pragma once
// The fixture of the end-to-end tests: the program on a desktop of its own for each test, with
// its logs named after the test and the last screenshot kept when the test fails.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <memory>

#include "x11_session.hpp"

namespace zahlwerk::e2e {

class DesktopTest : public testing::Test {
 protected:
  // Starts `program` on a fresh server and waits for its window; logs go to `outputDirectory`.
  void StartDesktop(const QString& program, const QString& outputDirectory,
                    const SessionOptions& options = {});
  void TearDown() override;

  std::unique_ptr<Session> Desktop;
  QString LogPrefix;
  // The last screenshot a test took, saved beside the logs if it fails.
  QImage Last;
};

}  // namespace zahlwerk::e2e
