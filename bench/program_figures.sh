#!/usr/bin/env bash
# The running program beside its floors, all from the same build and measured in the same run on
# an Xvfb of 3840 x 2160 without a window manager:
# - start-up, from the exec to the window's first pixel on screen (zahlwerk-startup-probe), 16
#   starts of the program interleaved with 16 of a Qt window that paints one line of Arial text;
# - resident memory after 5 seconds, beside a bare Qt window with the same 240 x 240 client;
# - CPU share of one core over 10 seconds at the default size and with the window resized to the
#   whole screen, beside a Qt window that fills and copies its picture every 80 ms;
# then the timer's cadence on the offscreen platform.
# Usage: [PROGRAM_CORE=N SERVER_CORE=M] bench/program_figures.sh [BUILD_DIR]
#   (default build/, a release build); the cores pin the programs, and the X server with the
#   probe, to one core each.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/x11.sh
work=$(mktemp -d)

start_xvfb 3840x2160
hz=$(getconf CLK_TCK)
pinned=()
probe=("$build/zahlwerk-startup-probe")
if [[ -n ${PROGRAM_CORE:-} ]]; then
  pinned=(taskset -c "$PROGRAM_CORE")
  probe+=(--cpu "$PROGRAM_CORE")
fi
if [[ -n ${SERVER_CORE:-} ]]; then
  taskset -pc "$SERVER_CORE" "$xvfb_pid" >/dev/null
  probe=(taskset -c "$SERVER_CORE" "${probe[@]}")
fi

# Milliseconds of CPU time per second of wall time, over SECONDS seconds, of process PID.
cpu_share() {
  local before after
  before=$(cpu_ticks "$1")
  sleep "$2"
  after=$(cpu_ticks "$1")
  awk -v ticks=$((after - before)) -v hz="$hz" -v seconds="$2" \
    'BEGIN { printf "%.2f", 100 * ticks / hz / seconds }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
slowest() { sort -n | tail -1; }

declare -A starts
for run in $(seq 16); do
  for name in text zahlwerk; do
    program=$build/zahlwerk-text-window
    [[ $name == zahlwerk ]] && program=$build/zahlwerk
    starts[$name]+="$("${probe[@]}" "$program" 2>>"$work/$name.log") "
  done
done
declare -A startup startup_slowest
for name in text zahlwerk; do
  startup[$name]=$(tr ' ' '\n' <<<"${starts[$name]}" | grep . | median)
  startup_slowest[$name]=$(tr ' ' '\n' <<<"${starts[$name]}" | grep . | slowest)
done

# Runs PROGRAM for 5 seconds and notes its memory; with "cpu", then its CPU share at the default
# size and on the whole screen, and the X server's meanwhile.
measure() {
  local name=$1 program=$2 what=$3
  launch 202 110 "$work/$name.log" "${pinned[@]}" "$program"
  sleep 5
  memory[$name]=$(resident_kib "$pid")
  local window
  window=$(window_of "$pid")
  if [[ $what == cpu ]]; then
    cpu[$name]=$(cpu_share "$pid" 10)
    xdotool windowmove "$window" 0 0 windowsize "$window" 3840 2160
    sleep 1
    xdotool getwindowgeometry "$window" | grep -q 'Geometry: 3840x2160' ||
      { echo "$name's window did not take the whole screen" >&2; exit 1; }
    local xvfb_before
    xvfb_before=$(cpu_ticks "$xvfb_pid")
    cpu_maximized[$name]=$(cpu_share "$pid" 10)
    xvfb_maximized[$name]=$(awk -v ticks=$(($(cpu_ticks "$xvfb_pid") - xvfb_before)) -v hz="$hz" \
      'BEGIN { printf "%.2f", 100 * ticks / hz / 10 }')
    memory_maximized[$name]=$(resident_kib "$pid")
  fi
  x11 close "$window"
  wait "$launcher"
}

declare -A memory cpu cpu_maximized xvfb_maximized memory_maximized
measure bare "$build/zahlwerk-bare-window" memory
measure fill "$build/zahlwerk-fill-window" cpu
measure zahlwerk "$build/zahlwerk" cpu

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
points() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.2f", a - b }'; }
row() { printf '| %s | %s | %s | %s | %s | %s |\n' "$@"; }
echo "| figure | Zahlwerk | floor | floor window | against the floor | goal |"
echo "|---|---|---|---|---|---|"
row "start-up to the first pixel, median of 16, ms" "${startup[zahlwerk]}" "${startup[text]}" \
  text "$(ratio "${startup[zahlwerk]}" "${startup[text]}") x" "≤ 1.15 x"
row "start-up, slowest of 16, ms" "${startup_slowest[zahlwerk]}" "${startup_slowest[text]}" \
  text "$(ratio "${startup_slowest[zahlwerk]}" "${startup_slowest[text]}") x" "≤ 1.5 x"
row "resident memory after 5 s, KiB" "${memory[zahlwerk]}" "${memory[bare]}" bare \
  "$(ratio "${memory[zahlwerk]}" "${memory[bare]}") x" "≤ 1.25 x"
row "CPU, % of one core, 240 x 240, 10 s" "${cpu[zahlwerk]}" "${cpu[fill]}" fill \
  "$(points "${cpu[zahlwerk]}" "${cpu[fill]}") points" "≤ +0.3 points"
row "CPU, % of one core, 3840 x 2160, 10 s" "${cpu_maximized[zahlwerk]}" "${cpu_maximized[fill]}" \
  fill "$(points "${cpu_maximized[zahlwerk]}" "${cpu_maximized[fill]}") points" "≤ 6 %"
row "Xvfb's CPU meanwhile, % of one core, 3840 x 2160" "${xvfb_maximized[zahlwerk]}" \
  "${xvfb_maximized[fill]}" fill "$(points "${xvfb_maximized[zahlwerk]}" "${xvfb_maximized[fill]}") points" "-"
row "resident memory at 3840 x 2160, KiB" "${memory_maximized[zahlwerk]}" \
  "${memory_maximized[fill]}" fill "$(ratio "${memory_maximized[zahlwerk]}" "${memory_maximized[fill]}") x" "-"
echo
echo "Starts, ms: Zahlwerk ${starts[zahlwerk]}"
echo "            text window ${starts[text]}"
echo
echo "Timer cadence on the offscreen platform, 200 intervals between tips (goal: median 80 ± 1 ms, 99th percentile ≤ 85 ms):"
"$build/zahlwerk-soak" cadence 200 2>/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
rm -rf "$work"
