# Helpers for the scripts that run the program on an Xvfb of their own; source this file.
# Needs Xvfb, xdotool and python3 (which reaches libX11 through ctypes).

# Starts Xvfb on a display the server picks itself (so that runs beside each other never share
# one) with a black root and sets DISPLAY and xvfb_pid; stopped when the shell exits.
# Usage: start_xvfb WIDTHxHEIGHT
start_xvfb() {
  local announced
  announced=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1}x24" -br -nolisten tcp 3>"$announced" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
  for _ in $(seq 200); do
    if [[ -s $announced ]]; then
      export DISPLAY=":$(head -1 "$announced")"
      rm -f "$announced"
      xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
      break
    fi
    sleep 0.05
  done
  rm -f "$announced"
  echo "Xvfb did not start" >&2
  return 1
}

# x11 launch X Y LOG COMMAND...: starts COMMAND and waits until the screen pixel at (X, Y) is no
# longer the root's black, that is until the window is mapped and painted there; prints the
# process id and the milliseconds from the exec, then waits for COMMAND and exits with its code.
# x11 close WINDOW: sends WM_DELETE_WINDOW, what a window manager's close button sends.
x11() {
  python3 - "$@" <<'PY'
import ctypes, subprocess, sys, time

X = ctypes.cdll.LoadLibrary("libX11.so.6")
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XGetImage.restype = ctypes.c_void_p
X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X.XFree.argtypes = [ctypes.c_void_p]
X.XInternAtom.restype = ctypes.c_ulong
X.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
X.XFlush.argtypes = [ctypes.c_void_p]

class XImageHead(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p)]

class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]

class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]

display = X.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
root = X.XDefaultRootWindow(display)

def pixel(x, y):
    image = X.XGetImage(display, root, x, y, 1, 1, 0xFFFFFFFF, 2)
    head = XImageHead.from_address(image)
    value = ctypes.c_uint32.from_address(head.data).value & 0xFFFFFF
    X.XFree(head.data)
    X.XFree(image)
    return value

if sys.argv[1] == "launch":
    x, y, log = int(sys.argv[2]), int(sys.argv[3]), open(sys.argv[4], "w")
    start = time.monotonic()
    process = subprocess.Popen(sys.argv[5:], stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    while pixel(x, y) == 0:
        if process.poll() is not None or time.monotonic() - start > 30:
            sys.exit("the window did not appear")
        time.sleep(0.0002)
    print(process.pid, "%.1f" % ((time.monotonic() - start) * 1000), flush=True)
    sys.exit(process.wait())
elif sys.argv[1] == "close":
    event = XEvent()
    event.xclient.type = 33
    event.xclient.window = int(sys.argv[2])
    event.xclient.message_type = X.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = X.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    X.XSendEvent(display, int(sys.argv[2]), 0, 0, ctypes.byref(event))
    X.XFlush(display)
PY
}

# Usage: launch X Y LOG COMMAND...: x11 launch in the background; sets pid, milliseconds and
# launcher, the background job that ends with COMMAND's exit code.
launch() {
  local line
  line=$(mktemp)
  x11 launch "$@" >"$line" &
  launcher=$!
  while [[ ! -s $line ]]; do
    kill -0 "$launcher" 2>/dev/null || { rm -f "$line"; echo "$4 did not show its window" >&2; return 1; }
    sleep 0.01
  done
  read -r pid milliseconds <"$line"
  rm -f "$line"
}

# The program's visible top-level window.
window_of() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1
}

# Clock ticks of CPU time a process has used, all its threads together.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

resident_kib() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}
