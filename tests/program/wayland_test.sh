#!/usr/bin/env bash
# The program on a Wayland compositor: a headless weston of the test's own, which logs every
# request its clients send. The program's window must reach it titled "Zahlwerk" with the app id
# of the desktop entry, so that a compositor can tie the window to the entry and its icon.
# Usage: wayland_test.sh PROGRAM APP_ID
set -euo pipefail

program=$1
app_id=$2

source "$(dirname "$0")/../support/session.sh"

# The log holds every request the program sends.
WAYLAND_DEBUG=server start_weston

env -u DISPLAY WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland "$program" >"$runtime/program.log" 2>&1 &
note_started
client=$!
wanted="xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")"
seen_or_ended() { grep -q "$wanted" "$runtime/weston.log" || ! kill -0 "$client" 2>/dev/null; }
wait_until seen_or_ended || true
grep -q "$wanted" "$runtime/weston.log" ||
  fail "weston saw no window with the app id $app_id; it saw: $(grep -o 'set_app_id([^)]*)' "$runtime/weston.log" | sort -u | tr '\n' ' ')program: $(tail -3 "$runtime/program.log")"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Zahlwerk")' "$runtime/weston.log" ||
  fail "weston saw no window titled Zahlwerk"
echo "weston saw the window Zahlwerk with the app id $app_id"
