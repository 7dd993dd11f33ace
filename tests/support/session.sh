# Helpers for the scripts that run the program beside servers of their own; source this file.
# It stops every process started through it when the shell exits.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

started=()
stop_started() {
  local process
  for process in "${started[@]}"; do
    kill "$process" 2>/dev/null || true
    wait "$process" 2>/dev/null || true
  done
  started=()
}
trap stop_started EXIT

# Remembers the last background process to stop it with the others.
note_started() { started=("$!" "${started[@]}"); }

# How long a script waits for the program, a server or a tool to do what each does within a
# quarter of a second on an idle machine: more than ten times that, so that the tests hold on two
# cores under a load of 15. A wait that is met ends at once.
patience=30

# Runs COMMAND every 50 ms until it succeeds or `patience` seconds have passed; whether it did.
# Usage: wait_until COMMAND...
wait_until() {
  local deadline=$((SECONDS + patience))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# Starts an Xvfb through tools/x11/xvfb-server and sets xvfb_display (":N") and xvfb_pid to it.
# Usage: start_xvfb WIDTHxHEIGHT[xDEPTH] [XVFB-OPTION...]
start_xvfb() {
  local announced
  announced=$(mktemp)
  "$(dirname "${BASH_SOURCE[0]}")/../../tools/x11/xvfb-server" "$@" >"$announced" &
  note_started
  wait_until test -s "$announced"
  read -r xvfb_display xvfb_pid <"$announced" || true
  rm -f "$announced"
  [[ -n ${xvfb_pid:-} ]] || fail "Xvfb did not start"
  xvfb_display=:$xvfb_display
}

# Starts a headless weston, in a session of its own as it signals its whole process group when it
# ends, on the socket wayland-test of a fresh runtime directory; exports XDG_RUNTIME_DIR and sets
# runtime to that directory, removed when the shell exits, where weston.log is its log.
start_weston() {
  command -v weston >/dev/null || fail "weston is missing; scripts/ensure-packages.sh test installs it"
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  trap 'stop_started; rm -rf "$runtime"' EXIT
  export XDG_RUNTIME_DIR=$runtime
  setsid weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 --no-config \
    >"$runtime/weston.log" 2>&1 &
  note_started
  wait_until test -S "$runtime/wayland-test" ||
    fail "weston did not start: $(tail -5 "$runtime/weston.log")"
}
