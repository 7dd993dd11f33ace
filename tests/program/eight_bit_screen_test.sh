#!/usr/bin/env bash
# The program on screens of few bits a pixel. On an Xvfb of 8, which Qt's painting has no image
# format for, it ends at once with code 1 and one line on stderr that names the screen's colour
# depth, and no crash. On 15 and 16 bits, the fewest Qt paints on, it shows the ticket: white
# cells, red lines and labels, blue crosses.
# Usage: eight_bit_screen_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/session.sh"
work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

start_xvfb 640x480x8
code=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$xvfb_display timeout "$patience" "$program" \
  >"$work/out" 2>"$work/err" || code=$?
((code == 1)) || fail "the program ended with code $code: $(cat "$work/err")"
[[ $(wc -l <"$work/err") == 1 ]] || fail "the program wrote more than one line: $(cat "$work/err")"
grep -q "8 bits per pixel" "$work/err" || fail "the line does not name the depth: $(cat "$work/err")"
echo "on an 8-bit screen: $(cat "$work/err")"
stop_started

# Whether the screen shows, anywhere, a pixel near each of white, red and blue as 15 bits give
# them: the ticket with a tip crossed out.
shows_ticket() {
  import -display "$xvfb_display" -window root -depth 8 rgb:- 2>/dev/null |
    python3 -c '
import sys
pixels = sys.stdin.buffer.read()
seen = {(pixels[i], pixels[i + 1], pixels[i + 2]) for i in range(0, len(pixels) - 2, 3)}
near = lambda target: any(all(abs(a - b) < 16 for a, b in zip(colour, target)) for colour in seen)
sys.exit(0 if all(near(c) for c in [(255, 255, 255), (255, 0, 0), (0, 0, 255)]) else 1)'
}

for depth in 15 16; do
  start_xvfb "640x480x$depth"
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$xvfb_display "$program" \
    >"$work/out" 2>"$work/err" &
  note_started
  running=$!
  painted=false
  for _ in $(seq 100); do
    kill -0 "$running" 2>/dev/null || fail "on $depth bits the program ended: $(cat "$work/err")"
    if shows_ticket; then
      painted=true
      break
    fi
    sleep 0.2
  done
  $painted || fail "on $depth bits no ticket with crosses shows within 20 s: $(cat "$work/err")"
  echo "on a $depth-bit screen: the ticket is painted"
  stop_started
done
