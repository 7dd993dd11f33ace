#pragma once
// The program's command line. --help and --version are answered before any window system is
// asked for; Qt takes its own options as the application object is made, and whatever it leaves
// is refused with a pointer to --help.

#include <QStringList>
#include <optional>

namespace zahlwerk {

// 0 after printing the help or the version, 1 when that could not be written, 2 for one of
// those options given a value; nothing when neither is asked for.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv);

// 2, with one line on stderr naming the first of `arguments` after the program's name, when
// there is one: the arguments as the application object leaves them, without Qt's options.
std::optional<int> RefuseLeftOver(const QStringList& arguments);

}  // namespace zahlwerk
