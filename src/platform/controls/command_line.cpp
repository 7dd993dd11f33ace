/*
 * Decides from the arguments alone whether the program runs or ends. HandleCommandLine parses them
 * once, then tests the outcome in a fixed order: help, version, unknown option, any other parse
 * failure, stray argument. The first test that applies ends in Print or Refuse, which write the
 * text and supply the exit code. If none applies, the result is empty and the caller goes on to
 * start the program.
 */
#include "command_line.hpp"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "config.hpp"
#include "platform/translation/translation.hpp"

namespace zahlwerk {
namespace {

// The options QGuiApplication, QApplication and Qt's X11 platform read; Qt takes them with one
// dash or two.
const char* const QtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "geometry",
                                          "qwindowicon",
                                          "icon",
                                          "qwindowtitle",
                                          "title",
                                          "session",
                                          "style",
                                          "stylesheet",
                                          "display",
                                          "name",
                                          "visual",
                                          "qmljsdebugger"};
// These take no value, so one given with '=', as in -reverse=1, makes the parse fail.
const char* const QtSwitches[] = {"reverse", "testability", "widgetcount",
                                  "nograb",  "dograb",      "sync"};

// The period in the text is filled in from TipPeriodMilliseconds, so the help follows a change of
// that constant.
QString HelpText() {
  return Translate("CommandLine",
                   "Usage: zahlwerk [Qt options]\n"
                   "Shows a 6-from-49 lottery ticket in a window and draws a new tip of six\n"
                   "numbers every %1 milliseconds, crossing them out in blue. High numbers are\n"
                   "drawn more often.\n"
                   "\n"
                   "Mouse and keys:\n"
                   "  click on the ticket, Space, Enter\n"
                   "                 freeze the draw on the current tip; again to resume it\n"
                   "  Ctrl+C         copy the tip on the ticket as text\n"
                   "  Ctrl+Q, Ctrl+W close the window, which ends the program; nothing is saved\n"
                   "\n"
                   "Options:\n"
                   "  -h, --help     show this help and exit\n"
                   "  --version      show the version and exit\n"
                   "  Qt's standard options, among them -platform NAME, -display DISPLAY,\n"
                   "  -style STYLE, -qwindowgeometry GEOMETRY and -reverse\n")
      .arg(TipPeriodMilliseconds);
}

// Writes `text` to stdout; a failed write, as to a full disk, is said on stderr and ends with 1.
int Print(const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  // stdout is buffered, so a full disk may show only at the flush; without it the write would seem
  // to succeed. A short write skips the flush.
  if (std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == std::size_t(bytes.size()) &&
      std::fflush(stdout) == 0)
    return 0;
  const QString line = Translate("CommandLine", "zahlwerk: cannot write the output: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  return 1;
}

// Takes the untranslated text and looks it up here, so callers mark their literals with
// QT_TRANSLATE_NOOP for the translation tools to find. The text needs a %1 for the argument.
int Refuse(const char* text, const QString& argument) {
  std::fprintf(stderr, "%s\n",
               Translate("CommandLine", text).arg(argument).toLocal8Bit().constData());
  return 2;
}

// The argument as given that names the option `name`, with its dashes and any value after '='.
QString AsGiven(const QStringList& arguments, const QString& name) {
  // The parser reports an unknown option without dashes or value, so each argument is cut down the
  // same way before comparing. For the name "colour", "--colour=red" becomes "colour" and is
  // returned whole; the first match wins.
  for (const QString& argument : arguments)
    if (argument.startsWith(QLatin1Char('-')) &&
        argument.section(QLatin1Char('='), 0, 0).remove(QRegularExpression("^-+")) == name)
      return argument;
  return name;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv) {
  QStringList arguments;
  for (int index = 0; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);

  QCommandLineParser parser;
  // Without this mode a single dash starts a cluster of one-letter options, and -style would be
  // read as -s, -t, -y and so on.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringLiteral("version"));
  parser.addOption(help);
  parser.addOption(version);
  // Qt's options are registered only so that the parser accepts them; their values are not used
  // here. The non-empty value name makes an option consume the next argument: in "-style fusion",
  // "fusion" would otherwise count as a stray argument and be refused.
  for (const char* name : QtOptionsWithValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : QtSwitches)
    parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

  // parse() only reports failure, whereas process() would print its own message and exit. The list
  // has to begin with the program's name, which the parser skips.
  const bool parsed = parser.parse(arguments);
  // Help needs a parse without errors: "--help --colour" is refused with 2. A stray word does not
  // matter, since it is no parse error and is tested last: "--help word" prints the help. With
  // both options given, help wins over the version.
  if (parsed && parser.isSet(help)) return Print(HelpText());
  if (parsed && parser.isSet(version)) return Print(QStringLiteral("zahlwerk %1\n").arg(Version));
  constexpr const char* Unknown =
      QT_TRANSLATE_NOOP("CommandLine", "zahlwerk: unknown argument '%1'; see 'zahlwerk --help'");
  // An unknown option also makes the parse fail, so it is tested before the general failure below.
  // Only the first one is named, and mid(1) keeps the program's own name out of the search.
  if (!parser.unknownOptionNames().isEmpty())
    return Refuse(Unknown, AsGiven(arguments.mid(1), parser.unknownOptionNames().front()));
  if (!parsed) {
    // A value missing after the last argument, or one given to an option that takes none.
    const QString last = arguments.back();
    // A last argument of "-style" has no '=' and is said to need a value; "-reverse=1" has one and
    // is refused as unknown.
    if (!last.contains(QLatin1Char('=')))
      return Refuse(QT_TRANSLATE_NOOP("CommandLine",
                                      "zahlwerk: option '%1' needs a value; see 'zahlwerk --help'"),
                    last);
    return Refuse(Unknown, last);
  }
  if (!parser.positionalArguments().isEmpty())
    return Refuse(Unknown, parser.positionalArguments().front());
  return std::nullopt;
}

}  // namespace zahlwerk
