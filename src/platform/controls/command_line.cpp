/*
 * Answers the command line in two passes, each giving an exit code when the program should end and
 * nothing when it should go on. The first reads the raw argv and needs no application object; the
 * second looks at what Qt left of it. Normal output goes to stdout and refusals to stderr, so a
 * caller reading the output never takes an error for it.
 */
#include "command_line.hpp"

#include <QCommandLineParser>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "config.hpp"
#include "platform/translation/translation.hpp"

namespace zahlwerk {
namespace {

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
  // The flush belongs to the test: stdout is buffered, so a full disk may show only when the bytes
  // leave the buffer.
  if (std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == std::size_t(bytes.size()) &&
      std::fflush(stdout) == 0)
    return 0;
  const QString line = Translate("CommandLine", "zahlwerk: cannot write the output: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  return 1;
}

int Refuse(const QString& argument) {
  const QString line =
      Translate("CommandLine", "zahlwerk: unknown argument '%1'; see 'zahlwerk --help'")
          .arg(argument);
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  return 2;
}

}  // namespace

// Which of Qt's options take a value only Qt knows, so each argument is read on its own: the word
// after one of them may be its value, and is left to Qt with it.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv) {
  QCommandLineParser parser;
  // Makes -help mean --help. Read as bundled short options, a Qt option such as -stylesheet would
  // count as help for its h.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringLiteral("version"));
  parser.addOptions({help, version});
  for (int index = 1; index < argc; ++index) {
    const QString argument = QString::fromLocal8Bit(argv[index]);
    // The empty string stands where the parser expects the program's name. A parse forgets the one
    // before, so the first matching argument decides: --version --help prints the version.
    const bool parsed = parser.parse({QString(), argument});
    // Comes before the check of parsed, as Qt's own options fail to parse here too and must pass.
    // What is left to refuse is a form like --help=x, which sets the option and still fails.
    if (!parser.isSet(help) && !parser.isSet(version)) continue;
    if (!parsed) return Refuse(argument);
    return Print(parser.isSet(help) ? HelpText() : QStringLiteral("zahlwerk %1\n").arg(Version));
  }
  return std::nullopt;
}

std::optional<int> RefuseLeftOver(const QStringList& arguments) {
  // The first entry is the program's name, so --foo left over gives a size of 2 and is refused.
  if (arguments.size() < 2) return std::nullopt;
  return Refuse(arguments.at(1));
}

}  // namespace zahlwerk
