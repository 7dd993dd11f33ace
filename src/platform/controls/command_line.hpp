#pragma once
// The program's command line, read before any connection to a display: --help and --version
// print to stdout and end the program with code 0; any argument that is neither one of them nor
// one of Qt's standard options prints one line to stderr and ends it with code 2. Qt's options
// are left in place for Qt to read. This header is free of Qt.

#include <optional>
#include <string>

namespace zahlwerk {

// The exit code to end the program with at once, or nothing when the program should go on.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, const std::string& version);

}  // namespace zahlwerk
