#!/usr/bin/env bash
# Runs the real program under valgrind's memcheck on an Xvfb of its own for a few seconds of
# ticks, clicks and resizes, closes it as a window manager would, and prints memcheck's summary.
# Exits non-zero unless there are 0 errors and 0 bytes definitely lost.
# Usage: bench/memcheck.sh [BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/x11.sh
logs=$(mktemp -d)

start_xvfb 1280x1024
launch 202 110 /dev/null valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=30 --suppressions=bench/memcheck.supp -s --log-file="$logs/memcheck.%p" "$build/zahlwerk"
echo "window painted $milliseconds ms after the exec, under memcheck"
window=$(window_of "$pid")
for step in 1 2 3 4 5 6; do
  sleep 0.5
  xdotool mousemove --window "$window" 100 100 click 1
  sleep 0.5
  xdotool mousemove --window "$window" 60 150 click 1
  xdotool windowsize "$window" $((150 + 90 * step)) $((400 - 40 * step))
  sleep 0.4
  xdotool mousemove --window "$window" 1 1 click 1
  xdotool windowsize "$window" 3 $((2 * step))
done
xdotool windowsize "$window" 240 240
sleep 1
x11 close "$window"
status=0
wait "$launcher" || status=$?
echo "exit code: $status"
# Forked helpers (libdbus's autolaunch) write logs of their own; the program's is under its pid.
log=$logs/memcheck.$pid
cp "$log" "${MEMCHECK_LOG:-/dev/null}"
sed -n '/HEAP SUMMARY/,$p' "$log" | sed 's/^==[0-9]*== //' | grep -v '^--[0-9]*-- *$'
grep -q 'ERROR SUMMARY: 0 errors' "$log" && { ! grep -q 'definitely lost: [1-9]' "$log"; } && ((status == 0))
