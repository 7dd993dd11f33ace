// Prints the texts of a Windows program's string table as the program itself would load them in
// the user's interface language, one a line in UTF-8: the texts' numbers are the arguments after
// the program's file. Usage: text_probe PROGRAM.exe NUMBER...
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const HMODULE program = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (program == nullptr) return 1;
  for (int argument = 2; argument < argc; ++argument) {
    const wchar_t* wide = nullptr;
    const int length = LoadStringW(program, static_cast<UINT>(std::atoi(argv[argument])),
                                   reinterpret_cast<LPWSTR>(&wide), 0);
    std::string text(WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr),
                     0);
    WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), static_cast<int>(text.size()),
                        nullptr, nullptr);
    std::printf("%s\n", text.c_str());
  }
  return 0;
}
