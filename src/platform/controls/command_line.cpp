#include "command_line.hpp"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <cstdio>
#include <string_view>

#include "platform/translation/translation.hpp"

namespace zahlwerk {

namespace {

// Every text the command line shows; translated in the context "CommandLine".
constexpr const char* HelpText = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Usage: zahlwerk [Qt options]\n"
    "Shows a 6-from-49 lottery ticket in a window and draws a new tip of six numbers\n"
    "every 80 milliseconds, crossing them out in blue. High numbers come up more often.\n"
    "\n"
    "Mouse and keys:\n"
    "  click on the ticket, Space, Enter  freeze the draw on the current tip; again to resume\n"
    "  Ctrl+C                             copy the tip on the ticket as text\n"
    "  closing the window                 ends the program; nothing is saved\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "  Qt's standard options, among them -platform NAME, -display DISPLAY, -style STYLE,\n"
    "  -qwindowgeometry GEOMETRY and -reverse\n");
constexpr const char* UnknownArgument =
    QT_TRANSLATE_NOOP("CommandLine", "zahlwerk: unknown argument '%1'; see 'zahlwerk --help'");
constexpr const char* MissingValue =
    QT_TRANSLATE_NOOP("CommandLine", "zahlwerk: option '%1' needs a value; see 'zahlwerk --help'");

// The command line is read before the application object exists, which Translate does not need.
QString Translated(const char* text) {
  return QString::fromStdString(Translate("CommandLine", text));
}

struct QtOption {
  std::string_view Name;
  bool TakesValue;
};

// The options QGuiApplication, QApplication and Qt's X11 platform read, named with one dash;
// Qt takes them with two dashes as well.
constexpr std::array<QtOption, 22> QtOptions{{
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-geometry", true},
    {"-qwindowicon", true},
    {"-icon", true},
    {"-qwindowtitle", true},
    {"-title", true},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-display", true},
    {"-name", true},
    {"-visual", true},
    {"-reverse", false},
    {"-testability", false},
    {"-widgetcount", false},
    {"-nograb", false},
    {"-dograb", false},
    {"-sync", false},
}};

// Qt reads a value after '=' only for these.
constexpr std::array<std::string_view, 3> JoinedValueOptions{"-style", "-stylesheet",
                                                             "-qmljsdebugger"};

const QtOption* FindQtOption(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  for (const QtOption& option : QtOptions)
    if (argument == option.Name) return &option;
  return nullptr;
}

bool IsJoinedQtOption(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return false;
  for (std::string_view name : JoinedValueOptions)
    if (argument.substr(0, equals) == name) return true;
  return false;
}

int Complain(const char* text, std::string_view argument) {
  const QString line = Translated(text).arg(QString::fromUtf8(argument.data(), argument.size()));
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  return 2;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv,
                                     const std::string& version) {
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if (argument == "--help" || argument == "-h") {
      std::fputs(Translated(HelpText).toLocal8Bit().constData(), stdout);
      return 0;
    }
    if (argument == "--version") {
      std::printf("zahlwerk %s\n", version.c_str());
      return 0;
    }
    if (IsJoinedQtOption(argument)) continue;
    const QtOption* option = FindQtOption(argument);
    if (option == nullptr) return Complain(UnknownArgument, argument);
    if (!option->TakesValue) continue;
    if (index + 1 == argc) return Complain(MissingValue, argument);
    ++index;
  }
  return std::nullopt;
}

}  // namespace zahlwerk
