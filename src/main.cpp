#include "platform/controls/application.hpp"
#include "platform/controls/command_line.hpp"
#include "platform/controls/program_identity.hpp"
#include "window/Tip649.hpp"

int main(int argc, char** argv) {
  using namespace zahlwerk;
  if (const auto exitCode = HandleCommandLine(argc, argv, ZAHLWERK_VERSION)) return *exitCode;
  SetProgramIdentity(ZAHLWERK_APP_ID, ZAHLWERK_VERSION);
  TApplication application;
  application.Initialize(argc, argv);
  application.CreateForm(FrmTip);
  application.Run();
  return 0;
}
