# Helpers for the scripts that run the program on an Xvfb of their own; source this file after
# setting build to the build directory, whose zahlwerk-x11 launches and closes the programs.

# Starts Xvfb through tools/x11/xvfb-server with a black root and sets DISPLAY and xvfb_pid;
# stopped when the shell exits.
# Usage: start_xvfb WIDTHxHEIGHT
start_xvfb() {
  local announced number=""
  announced=$(mktemp)
  "$(dirname "${BASH_SOURCE[0]}")/../tools/x11/xvfb-server" "$1" -br >"$announced" 2>/dev/null &
  x11_server=$!
  trap stop_xvfb EXIT
  for _ in $(seq 200); do
    read -r number xvfb_pid <"$announced" || true
    if [[ -n $number && -n ${xvfb_pid:-} ]]; then
      rm -f "$announced"
      export DISPLAY=":$number"
      return 0
    fi
    kill -0 "$x11_server" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$announced"
  echo "Xvfb did not start" >&2
  return 1
}

# Stops the server start_xvfb started, if any.
stop_xvfb() {
  [[ -z ${x11_server:-} ]] && return 0
  kill "$x11_server" 2>/dev/null || true
  wait "$x11_server" 2>/dev/null || true
  x11_server=""
}

# x11 launch X Y LOG COMMAND...: starts COMMAND and waits until the screen pixel at (X, Y) is no
# longer the root's black, that is until the window is mapped and painted there; prints the
# process id and the milliseconds from the exec, then waits for COMMAND and exits with its code.
# x11 close WINDOW: sends WM_DELETE_WINDOW, what a window manager's close button sends.
x11() {
  "$build/zahlwerk-x11" "$@"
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

resident_kib() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}
