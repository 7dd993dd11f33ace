// Times a program's start as its user sees it: from the exec until the first pixel of its window
// on screen is no longer the root's black. It watches the root for the program's top-level window
// to be mapped, then polls the pixel at the window's centre. It prints the milliseconds, closes
// the window as a window manager's close button does and waits for the program to end.
// Meant for a bare X server with a black root and no window manager, where the first window
// mapped is the program's.
// Usage: zahlwerk-startup-probe [--cpu N] PROGRAM [ARGUMENTS...]
//   --cpu N  runs the program on core N alone
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "x11_close.hpp"
#include "x11_pixels.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto Patience = 30s;

[[noreturn]] void Fail(const std::string& reason) {
  std::fprintf(stderr, "zahlwerk-startup-probe: %s\n", reason.c_str());
  std::exit(1);
}

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
  return {reply, &std::free};
}

pid_t Start(char** command, int cpu) {
  const pid_t child = fork();
  if (child < 0) Fail("cannot fork");
  if (child > 0) return child;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (cpu >= 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
  }
  execvp(command[0], command);
  std::fprintf(stderr, "zahlwerk-startup-probe: cannot run %s\n", command[0]);
  _exit(127);
}

bool Running(pid_t child) {
  return waitpid(child, nullptr, WNOHANG) == 0;
}

// The first top-level window mapped from now on.
xcb_window_t WaitForMap(xcb_connection_t* connection, pid_t child, Clock::time_point start) {
  pollfd watched{.fd = xcb_get_file_descriptor(connection), .events = POLLIN, .revents = 0};
  while (Clock::now() - start < Patience) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const auto owned = Owned(event);
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
        return reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
    }
    if (xcb_connection_has_error(connection)) Fail("lost the X server");
    if (!Running(child)) Fail("the program ended before it showed a window");
    poll(&watched, 1, 10);
  }
  Fail("no window was mapped");
}

void WaitForPixel(xcb_connection_t* connection, xcb_window_t window, pid_t child,
                  Clock::time_point start) {
  const auto geometry =
      Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  if (!geometry) Fail("the window went away");
  const int x = geometry->width / 2;
  const int y = geometry->height / 2;
  while (zahlwerk::x11::ReadPixels(connection, window, {{x, y}}).front() == 0) {
    if (Clock::now() - start > Patience) Fail("the window stayed black");
    if (!Running(child)) Fail("the program ended before it painted");
    std::this_thread::sleep_for(100us);
  }
}

// Asks the window to close as a window manager would and waits for the program to end.
void Close(xcb_window_t window, pid_t child) {
  const char* display = std::getenv("DISPLAY");
  zahlwerk::x11::RequestClose(display != nullptr ? display : "", window);
  const auto deadline = Clock::now() + 10s;
  while (Running(child)) {
    if (Clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      Fail("the program did not end when its window was closed");
    }
    std::this_thread::sleep_for(1ms);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  int cpu = -1;
  if (argc > 2 && std::strcmp(argv[1], "--cpu") == 0) {
    cpu = std::atoi(argv[2]);
    first = 3;
  }
  if (first >= argc) Fail("usage: zahlwerk-startup-probe [--cpu N] PROGRAM [ARGUMENTS...]");
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) Fail("cannot reach the X server");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  if (const auto error =
          Owned(xcb_request_check(connection, xcb_change_window_attributes_checked(
                                                  connection, root, XCB_CW_EVENT_MASK, &mask))))
    Fail("cannot watch the root window");

  const Clock::time_point start = Clock::now();
  const pid_t child = Start(argv + first, cpu);
  const xcb_window_t window = WaitForMap(connection, child, start);
  WaitForPixel(connection, window, child, start);
  const double milliseconds =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%.1f\n", milliseconds);
  std::fflush(stdout);
  xcb_disconnect(connection);
  Close(window, child);
  return 0;
}
