#include "Tip649.hpp"
#include "arithmetic.hpp"

int main(int argc, char** argv) {
  using namespace zahlwerk;
  EnsureArithmeticMode();
  TApplication application;
  application.Initialize(argc, argv);
  application.CreateForm(FrmTip);
  application.Run();
  return 0;
}
