// The Windows program's entry: the window, shown as the program was asked to start (normal,
// minimized or maximized, as a shortcut or `start /min` say), and the message loop. The program
// reads no arguments.
#include <objbase.h>
#include <windows.h>

#include "Tip649.hpp"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  // The ticket's accessible object is handed to screen readers through COM.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  zahlwerk::TFrmTip FrmTip;
  FrmTip.Show(show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
