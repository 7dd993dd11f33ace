#include "platform/controls/application.hpp"
#include "window/Tip649.hpp"

int main(int argc, char** argv) {
  using namespace zahlwerk;
  TApplication application;
  application.Initialize(argc, argv);
  application.CreateForm(FrmTip);
  application.Run();
  return 0;
}
