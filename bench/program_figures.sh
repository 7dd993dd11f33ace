#!/usr/bin/env bash
# The running program beside a bare Qt Widgets window with the same 240 x 240 client, both from
# the same build and measured in the same run on an Xvfb of 3840 x 2160 without a window manager:
# start-up (exec until the window is mapped and painted, the median of five starts), resident
# memory after 5 seconds, CPU share of one core over 10 seconds at the default size and with the
# window resized to the whole screen; then the timer's cadence on the offscreen platform.
# Usage: bench/program_figures.sh [BUILD_DIR]   (default build/, a release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/x11.sh
work=$(mktemp -d)

start_xvfb 3840x2160
hz=$(getconf CLK_TCK)

# Milliseconds of CPU time per second of wall time, over SECONDS seconds, of process PID.
cpu_share() {
  local before after
  before=$(cpu_ticks "$1")
  sleep "$2"
  after=$(cpu_ticks "$1")
  awk -v ticks=$((after - before)) -v hz="$hz" -v seconds="$2" \
    'BEGIN { printf "%.2f", 100 * ticks / hz / seconds }'
}

measure() {
  local name=$1 program=$2 starts=()
  for run in 1 2 3 4 5; do
    launch 202 110 "$work/$name.log" "$program"
    starts+=("$milliseconds")
    x11 close "$(window_of "$pid")"
    wait "$launcher"
  done
  startup[$name]=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)
  launch 202 110 "$work/$name.log" "$program"
  sleep 5
  memory[$name]=$(resident_kib "$pid")
  cpu[$name]=$(cpu_share "$pid" 10)
  local window
  window=$(window_of "$pid")
  xdotool windowmove "$window" 0 0 windowsize "$window" 3840 2160
  sleep 1
  xdotool getwindowgeometry "$window" | grep -q 'Geometry: 3840x2160' ||
    { echo "$name's window did not take the whole screen" >&2; exit 1; }
  xvfb_before=$(cpu_ticks "$xvfb_pid")
  cpu_maximized[$name]=$(cpu_share "$pid" 10)
  xvfb_maximized[$name]=$(awk -v ticks=$(($(cpu_ticks "$xvfb_pid") - xvfb_before)) -v hz="$hz" \
    'BEGIN { printf "%.2f", 100 * ticks / hz / 10 }')
  memory_maximized[$name]=$(resident_kib "$pid")
  x11 close "$window"
  wait "$launcher"
}

declare -A startup memory cpu cpu_maximized xvfb_maximized memory_maximized
measure bare "$build/zahlwerk-bare-window"
measure zahlwerk "$build/zahlwerk"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
row() { printf '| %s | %s | %s | %s | %s |\n' "$1" "$2" "$3" "$(ratio "$2" "$3")" "$4"; }
echo "| figure | Zahlwerk | bare window | ratio | goal |"
echo "|---|---|---|---|---|"
row "start-up to first paint, ms (median of 5)" "${startup[zahlwerk]}" "${startup[bare]}" "≤ 1.25 x bare"
row "resident memory after 5 s, KiB" "${memory[zahlwerk]}" "${memory[bare]}" "≤ 1.25 x bare"
row "CPU, % of one core, 240 x 240, 10 s" "${cpu[zahlwerk]}" "${cpu[bare]}" "≤ 1 %"
row "CPU, % of one core, 3840 x 2160, 10 s" "${cpu_maximized[zahlwerk]}" "${cpu_maximized[bare]}" "≤ 8 %"
row "Xvfb's CPU meanwhile, % of one core, 3840 x 2160" "${xvfb_maximized[zahlwerk]}" "${xvfb_maximized[bare]}" "-"
row "resident memory at 3840 x 2160, KiB" "${memory_maximized[zahlwerk]}" "${memory_maximized[bare]}" "-"
echo
echo "Timer cadence on the offscreen platform, 200 intervals between tips (goal: median 80 ± 1 ms, 99th percentile ≤ 85 ms):"
"$build/zahlwerk-soak" cadence 200 2>/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
rm -rf "$work"
