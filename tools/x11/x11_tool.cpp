// zahlwerk-x11: the X11 session of the end-to-end test and of the scripts under bench/.
//
//   zahlwerk-x11 server WIDTHxHEIGHT[xDEPTH] [XVFB-OPTION...]
//       Starts Xvfb on a free display of its own, its screen 24 bits deep unless DEPTH says
//       otherwise, prints "DISPLAY-NUMBER XVFB-PID" once it accepts connections, and runs until
//       Xvfb ends; SIGTERM, SIGINT or SIGHUP end Xvfb with it.
//   zahlwerk-x11 launch X Y LOG COMMAND...
//       Starts COMMAND, its output into LOG, and waits until the root window's pixel at (X, Y) is
//       no longer black, that is until a window is mapped and painted there on a black root;
//       prints "PID MILLISECONDS" from the exec, then waits for COMMAND and exits with its code.
//   zahlwerk-x11 close WINDOW
//       Asks the window to close as a window manager's close button does.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "x11_close.hpp"
#include "x11_pixels.hpp"

namespace {

using namespace std::chrono_literals;

volatile sig_atomic_t Child = 0;

void PassOn(int signal) {
  if (Child > 0) ::kill(Child, signal);
}

// The exit code of a child as a shell reports it.
int ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

int Wait(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  return ExitCode(status);
}

[[noreturn]] void Exec(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  std::fprintf(stderr, "zahlwerk-x11: cannot run %s\n", argv[0]);
  ::_exit(127);
}

// Xvfb's screen for WIDTHxHEIGHT[xDEPTH].
std::string ScreenOf(const std::string& size) {
  const bool deep = size.find('x') != size.rfind('x');
  return deep ? size : size + "x24";
}

// Whether a client can connect to display `number`, which the session makes sure of before it
// hands the display on.
bool Accepts(int number) {
  std::string name = ":";
  name += std::to_string(number);
  xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error != 0)
    std::fprintf(stderr, "zahlwerk-x11: Xvfb announced %s but refused a connection (error %d)\n",
                 name.c_str(), error);
  return error == 0;
}

// Starts Xvfb on display `number` and returns its pid once it accepts connections, or 0 when it
// could not have that display.
pid_t StartServer(int number, const std::string& size, const std::vector<std::string>& options) {
  int announcement[2];
  if (::pipe(announcement) != 0) return 0;
  const pid_t child = ::fork();
  if (child < 0) return 0;
  if (child == 0) {
    // The server does not outlive its session, however the session ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::close(announcement[0]);
    // Without -noreset the server resets whenever its last client leaves, as the check below and
    // every xdotool call do, and a program that connects meanwhile is turned away.
    std::vector<std::string> arguments = {"Xvfb",         ":" + std::to_string(number),
                                          "-displayfd",   std::to_string(announcement[1]),
                                          "-screen",      "0",
                                          ScreenOf(size), "-nolisten",
                                          "tcp",          "-noreset"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    Exec(arguments);
  }
  Child = child;
  ::close(announcement[1]);
  // With -displayfd the server writes its display's number once it accepts connections.
  std::string announced;
  char character = 0;
  while (::read(announcement[0], &character, 1) == 1 && character != '\n') announced += character;
  ::close(announcement[0]);
  if (!announced.empty() && Accepts(number)) return child;
  ::kill(child, SIGTERM);
  Wait(child);
  Child = 0;
  return 0;
}

// The display is drawn at random from a wide range rather than left to Xvfb, whose own search
// starts at 0 and, while it passes displays that other servers hold, can disturb them: sessions
// run side by side, and some of them kill their server.
int Server(const std::string& size, const std::vector<std::string>& options) {
  struct sigaction action = {};
  action.sa_handler = PassOn;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  std::srand(static_cast<unsigned>(::getpid()) ^
             static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int number = 1000 + std::rand() % 30000;
    if (const pid_t child = StartServer(number, size, options)) {
      std::printf("%d %d\n", number, static_cast<int>(child));
      std::fflush(stdout);
      return Wait(child);
    }
  }
  std::fprintf(stderr, "zahlwerk-x11: Xvfb found no free display\n");
  return 1;
}

int Launch(int x, int y, const std::string& log, const std::vector<std::string>& command) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "zahlwerk-x11: cannot open the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    const int input = ::open("/dev/null", O_RDONLY);
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (input < 0 || output < 0) ::_exit(127);
    ::dup2(input, 0);
    ::dup2(output, 1);
    ::dup2(output, 2);
    Exec(command);
  }
  while (zahlwerk::x11::ReadPixels(connection, root, {{x, y}}).front() == 0) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child ||
        std::chrono::steady_clock::now() - start > 30s) {
      std::fprintf(stderr, "zahlwerk-x11: the window did not appear\n");
      xcb_disconnect(connection);
      return 1;
    }
    std::this_thread::sleep_for(200us);
  }
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  xcb_disconnect(connection);
  std::printf("%d %.1f\n", static_cast<int>(child), elapsed.count());
  std::fflush(stdout);
  return Wait(child);
}

int Usage() {
  std::fprintf(stderr,
               "usage: zahlwerk-x11 server WIDTHxHEIGHT[xDEPTH] [XVFB-OPTION...]\n"
               "       zahlwerk-x11 launch X Y LOG COMMAND...\n"
               "       zahlwerk-x11 close WINDOW\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    if (arguments.size() >= 2 && arguments[0] == "server")
      return Server(arguments[1], {arguments.begin() + 2, arguments.end()});
    if (arguments.size() >= 5 && arguments[0] == "launch")
      return Launch(std::stoi(arguments[1]), std::stoi(arguments[2]), arguments[3],
                    {arguments.begin() + 4, arguments.end()});
    if (arguments.size() == 2 && arguments[0] == "close") {
      const char* display = std::getenv("DISPLAY");
      zahlwerk::x11::RequestClose(display != nullptr ? display : "",
                                  static_cast<std::uint32_t>(std::stoul(arguments[1])));
      return 0;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zahlwerk-x11: %s\n", error.what());
    return 1;
  }
  return Usage();
}
