#include "Tip649.hpp"
#include "arithmetic.hpp"

int main(int argc, char** argv) {
  using namespace zahlwerk;
  EnsureArithmeticMode();
  Application.Initialize(argc, argv);
  Application.CreateForm(FrmTip);
  Application.Run();
  return 0;
}
