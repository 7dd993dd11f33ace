/*
 * Returns early when either command-line check yields an exit code, the first before the
 * application object exists; otherwise shows the window and runs the event loop.
 */
#include "platform/controls/application.hpp"
#include "platform/controls/command_line.hpp"
#include "window/Tip649.hpp"

int main(int argc, char** argv) {
  using namespace zahlwerk;
  if (const auto exitCode = AnswerHelpOrVersion(argc, argv)) return *exitCode;
  TApplication application(argc, argv);
  if (const auto exitCode = RefuseLeftOver(TApplication::arguments())) return *exitCode;
  TFrmTip FrmTip;
  FrmTip.show();
  return TApplication::exec();
}
