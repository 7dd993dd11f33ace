#!/usr/bin/env bash
# The Windows program under Wine beside a minimal Win32 window of the same opening size
# (bench/windows/minimal_window.cpp), the two in turns throughout one run, on an Xvfb of
# 1920 x 1080 without a window manager, in a fresh prefix with one wineserver:
# - start-up, from the exec to the window's first pixel on screen (zahlwerk-startup-probe),
#   STARTS rounds;
# - CPU share of one core of the program's process (all its threads, /proc/PID/task/*/schedstat)
#   over PERIOD seconds at 240 x 240 and then resized to the whole screen, ROUNDS rounds.
# Prints the medians, and the programs' sizes stripped, as the zip has them.
# Usage: [STARTS=10] [ROUNDS=3] [PERIOD=10] bench/windows_figures.sh [LINUX-BUILD [WINDOWS-BUILD]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
windows=${2:-build-win64}
starts=${STARTS:-10} rounds=${ROUNDS:-3} period=${PERIOD:-10}
source bench/x11.sh
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
start_xvfb 1920x1080
trap 'wineserver -k 2>/dev/null || true; stop_xvfb; rm -rf "$work"' EXIT
run=(tests/windows/wine.sh "$WINEPREFIX")
declare -A programs=([zahlwerk]=$windows/zahlwerk.exe [minimal]=$windows/bench/windows/minimal_window.exe)
declare -A titles=([zahlwerk]=Zahlwerk [minimal]=Minimal)
# The prefix is made without a display, so that its set-up shows no window, and the wineserver
# started then ended, since its desktop would have no display either; the first start after that
# is not counted.
env -u DISPLAY "${run[@]}" cmd /c exit
wineserver -k
"$build/zahlwerk-startup-probe" "${run[@]}" "${programs[minimal]}" >/dev/null

# The processes whose command line names the program's file, its own and Wine's loader's.
windows_process() {
  ps -eo pid=,args= | awk -v name="$(basename "$1")" 'index($0, name) && !/awk/ { print $1 }'
}
cpu_ns() {
  local process
  for process in $1; do cat "/proc/$process"/task/*/schedstat 2>/dev/null || true; done |
    awk '{ sum += $1 } END { printf "%.0f", sum }'
}
share() {
  local before start
  before=$(cpu_ns "$1")
  start=$(date +%s%N)
  sleep "$period"
  echo "$(($(cpu_ns "$1") - before)) $(($(date +%s%N) - start))" |
    awk '{ printf "%.2f\n", 100 * $1 / $2 }'
}
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

for _ in $(seq "$starts"); do
  for name in zahlwerk minimal; do
    "$build/zahlwerk-startup-probe" "${run[@]}" "${programs[$name]}" >>"$work/$name.start"
  done
done
for _ in $(seq "$rounds"); do
  for name in zahlwerk minimal; do
    "${run[@]}" "${programs[$name]}" >/dev/null 2>&1 &
    loader=$!
    window=
    for _ in $(seq 300); do
      window=$(xdotool search --onlyvisible --name "^${titles[$name]}\$" 2>/dev/null | head -1 || true)
      [[ -n $window ]] && break
      sleep 0.1
    done
    [[ -n $window ]] || { echo "$name showed no window" >&2; exit 1; }
    # Wine's loader waits for the program, which runs in a process of its own.
    pid=$(windows_process "${programs[$name]}" | tr '\n' ' ')
    sleep 2
    share "$pid" >>"$work/$name.small"
    xdotool windowmove "$window" 0 0 windowsize "$window" 1920 1080
    sleep 2
    xdotool getwindowgeometry "$window" | grep -q "Geometry: 1920x1080" ||
      { echo "$name did not take 1920 x 1080" >&2; exit 1; }
    share "$pid" >>"$work/$name.large"
    "$build/zahlwerk-x11" close "$window"
    wait "$loader"
  done
done

printf "%-9s %14s %13s %15s %10s\n" program "start-up (ms)" "CPU 240 (%)" "CPU 1920 (%)" "size (B)"
for name in zahlwerk minimal; do
  printf "%-9s %14s %13s %15s %10s\n" "$name" "$(median <"$work/$name.start")" \
    "$(median <"$work/$name.small")" "$(median <"$work/$name.large")" \
    "$(x86_64-w64-mingw32-strip -o "$work/stripped.exe" "${programs[$name]}" && stat -c %s "$work/stripped.exe")"
done
