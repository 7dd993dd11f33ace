/*
 * Loads the program's texts from the string table of the running module as UTF-8, fills in their
 * place markers, and converts UTF-8 back to UTF-16.
 */
#include "texts.hpp"

#include <windows.h>

namespace zahlwerk {

std::string Text(TextId id, std::initializer_list<std::string> arguments) {
  // With a buffer size of 0, LoadStringW stores a pointer to the resource itself, which need not
  // end in a null, so the conversions rely on `length`.
  const wchar_t* wide = nullptr;
  const int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id),
                                 reinterpret_cast<LPWSTR>(&wide), 0);
  std::string text(WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr), 0);
  WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), static_cast<int>(text.size()), nullptr,
                      nullptr);
  std::string filled;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // '1' gives index 0. '0' wraps to a huge value and fails the bound check, so "%0" stays as
    // written, as does a marker beyond the arguments.
    const std::size_t marker = at + 1 < text.size() ? text[at + 1] - '1' : arguments.size();
    if (text[at] == '%' && marker < arguments.size()) {
      filled += arguments.begin()[marker];
      ++at;
    } else {
      filled += text[at];
    }
  }
  return filled;
}

std::wstring Wide(const std::string& text) {
  std::wstring wide(
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0), 0);
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                      static_cast<int>(wide.size()));
  return wide;
}

}  // namespace zahlwerk
