#!/usr/bin/env bash
# Start-up of one or more builds of the program beside the text window, on one bare Xvfb:
# ROUNDS rounds, each starting the text window and then every build's program once, so that all
# meet the same load. Prints, per program, the median, the slowest and the quartiles of the
# milliseconds from the exec to the first pixel, and the median and slowest against the text
# window's.
# Usage: [PROGRAM_CORE=N SERVER_CORE=M] bench/startup_compare.sh ROUNDS BUILD [BUILD...]
#   The text window is taken from the first build.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=$1
shift
builds=("$@")
build=${builds[0]}
source bench/x11.sh
work=$(mktemp -d)

start_xvfb 3840x2160
trap 'kill "$x11_server" 2>/dev/null; wait "$x11_server" 2>/dev/null; rm -rf "$work"' EXIT
probe=("$build/zahlwerk-startup-probe")
[[ -n ${PROGRAM_CORE:-} ]] && probe+=(--cpu "$PROGRAM_CORE")
if [[ -n ${SERVER_CORE:-} ]]; then
  taskset -pc "$SERVER_CORE" "$xvfb_pid" >/dev/null
  probe=(taskset -c "$SERVER_CORE" "${probe[@]}")
fi

programs=("${builds[0]}/zahlwerk-text-window")
for each in "${builds[@]}"; do programs+=("$each/zahlwerk"); done
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq "$rounds"); do
  for index in "${!programs[@]}"; do
    "${probe[@]}" "${programs[$index]}" >>"$work/$index" 2>>"$work/log" ||
      { cat "$work/log" >&2; exit 1; }
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

# The median, the quartiles, the fastest and the slowest of the numbers on standard input.
summary() {
  sort -n | awk '{ v[NR] = $1 }
    END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[int(NR / 4) + 1],
                v[int(3 * NR / 4) + 1], v[1], v[NR] }'
}
read -r text_median _ _ _ text_slowest < <(summary <"$work/0")
for index in "${!programs[@]}"; do
  read -r median lower upper fastest slowest < <(summary <"$work/$index")
  awk -v name="${programs[$index]}" -v median="$median" -v lower="$lower" -v upper="$upper" \
    -v fastest="$fastest" -v slowest="$slowest" -v text_median="$text_median" \
    -v text_slowest="$text_slowest" 'BEGIN {
      printf "%-40s median %6.1f  quartiles %6.1f %6.1f  fastest %6.1f  slowest %6.1f  against the text window: %.2f x, slowest %.2f x\n",
        name, median, lower, upper, fastest, slowest, median / text_median, slowest / text_slowest
    }'
done
