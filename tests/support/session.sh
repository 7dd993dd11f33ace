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

# Starts an Xvfb on a display of its own and sets xvfb_display (":N") to it. The display is drawn at
# random from a wide range, as zahlwerk-x11 draws it, rather than left to Xvfb's search from 0,
# which disturbs the servers it passes. Without -noreset a server resets whenever its last client
# leaves, and a program connecting meanwhile is turned away.
# Usage: start_xvfb WIDTHxHEIGHT [DEPTH]
start_xvfb() {
  local numbers number attempt
  for attempt in $(seq 20); do
    number=$((1000 + RANDOM % 30000))
    exec {numbers}<> <(:)
    Xvfb ":$number" -displayfd "$numbers" -screen 0 "${1}x${2:-24}" -nolisten tcp -noreset >/dev/null 2>&1 &
    note_started
    if read -r -t 10 number <&"$numbers"; then
      exec {numbers}>&-
      xvfb_display=:$number
      return
    fi
    exec {numbers}>&-
  done
  fail "Xvfb did not start"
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
  for _ in $(seq 100); do
    [[ -S $runtime/wayland-test ]] && return
    sleep 0.05
  done
  fail "weston did not start: $(tail -5 "$runtime/weston.log")"
}
