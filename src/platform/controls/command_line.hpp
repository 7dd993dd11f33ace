#pragma once
// The program's command line, read before any window system is asked for: --help and --version,
// Qt's own options left to Qt, and everything else refused with a pointer to --help.

#include <optional>

namespace zahlwerk {

// The exit code when the command line ends the program here: 0 after the help or the version,
// 1 when they could not be written, 2 for an argument the program does not take; nothing when
// the program is to run.
std::optional<int> HandleCommandLine(int argc, const char* const* argv);

}  // namespace zahlwerk
