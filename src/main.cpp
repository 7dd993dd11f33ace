#include "Tip649.hpp"
#include "arithmetic.hpp"
#include "platform/command_line.hpp"
#include "platform/program_identity.hpp"

int main(int argc, char** argv) {
  using namespace zahlwerk;
  if (const auto exitCode = HandleCommandLine(argc, argv, ZAHLWERK_VERSION)) return *exitCode;
  EnsureArithmeticMode();
  SetProgramIdentity(ZAHLWERK_APP_ID, ZAHLWERK_VERSION);
  Application.Initialize(argc, argv);
  Application.CreateForm(FrmTip);
  Application.Run();
  return 0;
}
