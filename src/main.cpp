#include "model/arithmetic.hpp"
#include "platform/controls/application.hpp"
#include "window/Tip649.hpp"

int main(int argc, char** argv) {
  using namespace zahlwerk;
  EnsureArithmeticMode();
  Application.Initialize(argc, argv);
  Application.CreateForm(FrmTip);
  Application.Run();
  return 0;
}
