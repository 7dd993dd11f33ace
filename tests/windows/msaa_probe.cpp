// What a screen reader finds in the running program through MSAA, from another process: the
// ticket's role, name, description and default action, on one line in UTF-8 separated by "|".
// With "act", it first does the default action, as a screen reader's user would.
// Usage: msaa_probe [act]
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  std::string utf8(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr), 0);
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                      nullptr);
  utf8.pop_back();
  return utf8;
}

std::string Property(IAccessible* accessible,
                     HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if ((accessible->*get)(self, &text) != S_OK || text == nullptr) return "?";
  std::string utf8 = Utf8(text);
  SysFreeString(text);
  return utf8;
}

}  // namespace

int main(int argc, char** argv) {
  CoInitialize(nullptr);
  const HWND frame = FindWindowW(L"TFrmTip", nullptr);
  const HWND panel = FindWindowExW(frame, nullptr, L"TPanel", nullptr);
  if (panel == nullptr) {
    std::fprintf(stderr, "msaa_probe: no window of the program\n");
    return 1;
  }
  IAccessible* accessible = nullptr;
  if (const HRESULT result =
          AccessibleObjectFromWindow(panel, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&accessible));
      result != S_OK) {
    std::fprintf(stderr, "msaa_probe: no accessible object: %08lx\n",
                 static_cast<unsigned long>(result));
    return 1;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  if (argc > 1 && std::strcmp(argv[1], "act") == 0 && accessible->accDoDefaultAction(self) != S_OK)
    return 1;
  VARIANT role{};
  wchar_t roleText[64] = L"?";
  if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4)
    GetRoleTextW(static_cast<DWORD>(role.lVal), roleText, 64);
  std::printf("%s|%s|%s|%s\n", Utf8(roleText).c_str(),
              Property(accessible, &IAccessible::get_accName).c_str(),
              Property(accessible, &IAccessible::get_accDescription).c_str(),
              Property(accessible, &IAccessible::get_accDefaultAction).c_str());
  accessible->Release();
  CoUninitialize();
  return 0;
}
