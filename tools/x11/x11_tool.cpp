// zahlwerk-x11: what the scripts under bench/ do on an X server that xvfb-server started.
//
//   zahlwerk-x11 launch X Y LOG COMMAND...
//       Starts COMMAND, its output into LOG, and waits until the root window's pixel at (X, Y) is
//       no longer black, that is until a window is mapped and painted there on a black root;
//       prints "PID MILLISECONDS" from the exec, then waits for COMMAND and exits with its code.
//   zahlwerk-x11 close WINDOW
//       Asks the window to close as a window manager's close button does.
#include <fcntl.h>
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
               "usage: zahlwerk-x11 launch X Y LOG COMMAND...\n"
               "       zahlwerk-x11 close WINDOW\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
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
