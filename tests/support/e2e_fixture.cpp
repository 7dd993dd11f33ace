/*
 * Starts a session for each test under a log prefix that teardown reuses to name a failed test's
 * picture.
 */
#include "e2e_fixture.hpp"

#include <QDir>
#include <iostream>

namespace zahlwerk::e2e {

void DesktopTest::StartDesktop(const QString& program, const QString& outputDirectory,
                               const SessionOptions& options) {
  QDir().mkpath(outputDirectory);
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  // A parameterized test's name holds a slash, which would point into a subdirectory:
  // ShowsBothRingsAndDraws/0 becomes ShowsBothRingsAndDraws-0.
  LogPrefix = outputDirectory + "/" + QString(test->name()).replace('/', '-');
  Desktop = std::make_unique<Session>(program, LogPrefix, options);
  Desktop->FindWindow(Patience);
}

void DesktopTest::TearDown() {
  // Last stays null in tests that read only single pixels.
  if (HasFailure() && !Last.isNull()) {
    const QString path = LogPrefix + "-failure.png";
    Last.save(path);
    std::cerr << "The last screenshot of the window is " << path.toStdString() << "\n";
  }
  Desktop.reset();
}

}  // namespace zahlwerk::e2e
