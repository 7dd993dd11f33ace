#!/usr/bin/env bash
# The running program of one build or of several, beside its floors, on Xvfb without a window
# manager. The builds take turns (A, B, A, B…) throughout, so that all meet the same load and can
# be compared within one run:
# - start-up, from the exec to the window's first pixel on screen (zahlwerk-startup-probe): STARTS
#   rounds, each starting a Qt window that paints one line of Arial text and then each build's
#   program, on a screen of 3840 x 2160;
# - resident memory after 5 seconds, beside a bare Qt window with the same 240 x 240 client;
# - CPU share of one core, from the scheduler's nanoseconds on CPU of all the process's threads
#   (/proc/PID/task/*/schedstat), at 240 x 240 and resized to the whole screen of 3840 x 2160, of
#   7680 x 4320 and of 16000 x 16000, beside a Qt window that updates twelve 16 x 16 squares every
#   80 ms (zahlwerk-rects-window): ROUNDS rounds of SECONDS_PER_ROUND seconds for each program and
#   size, and the X server's share meanwhile;
# then each build's timer cadence on the offscreen platform, where the build has zahlwerk-soak.
# The floor windows and the probe come from the first build.
# Usage: [PROGRAM_CORE=N] [SERVER_CORE=M] [STARTS=16] [ROUNDS=3] [SECONDS_PER_ROUND=10] \
#          bench/program_figures.sh [BUILD_DIR...]
#   (default build/, a release build); the cores pin the programs, and the X server with the
#   probe, to one core each.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("${@:-build}")
build=${builds[0]}
starts=${STARTS:-16}
rounds=${ROUNDS:-3}
period=${SECONDS_PER_ROUND:-10}
source bench/x11.sh
work=$(mktemp -d)
# The programs' logs stay for a look when a step fails; x11.sh's own trap stops the server.
trap 'echo "the logs are in $work" >&2' ERR

pinned=()
probe=("$build/zahlwerk-startup-probe")
if [[ -n ${PROGRAM_CORE:-} ]]; then
  pinned=(taskset -c "$PROGRAM_CORE")
  probe+=(--cpu "$PROGRAM_CORE")
fi
if [[ -n ${SERVER_CORE:-} ]]; then
  probe=(taskset -c "$SERVER_CORE" "${probe[@]}")
fi

# Starts the X server of WIDTHxHEIGHT in place of the last one, on the server's core.
screen() {
  stop_xvfb
  start_xvfb "$1"
  [[ -z ${SERVER_CORE:-} ]] || taskset -apc "$SERVER_CORE" "$xvfb_pid" >/dev/null
}

# Nanoseconds on CPU of all of process PID's threads so far.
cpu_ns() {
  cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f", sum }'
}

# Appends to the figure NAME the nanoseconds on CPU of PID, and of the server to NAME.server,
# over the next `period` seconds, as "CPU WALL" pairs.
sample_cpu() {
  local name=$1 process=$2 before server_before start
  before=$(cpu_ns "$process")
  server_before=$(cpu_ns "$xvfb_pid")
  start=$(date +%s%N)
  sleep "$period"
  local wall=$(($(date +%s%N) - start))
  echo "$(($(cpu_ns "$process") - before)) $wall" >>"$work/$name"
  echo "$(($(cpu_ns "$xvfb_pid") - server_before)) $wall" >>"$work/$name.server"
}

# Forces WINDOW to WIDTH x HEIGHT at the top left and checks that it took the size; then waits
# SETTLE seconds (1 unless given), for the first picture at that size to reach the screen.
maximise() {
  xdotool windowmove "$1" 0 0 windowsize "$1" "$2" "$3"
  sleep "${4:-1}"
  xdotool getwindowgeometry "$1" | grep -q "Geometry: $2x$3" ||
    { echo "the window did not take $2 x $3: $(xdotool getwindowgeometry "$1")" >&2; exit 1; }
}

# Runs PROGRAM under the label NAME for one round of the given kind: "memory" notes its resident
# memory after 5 seconds; "small" then also its CPU at the opening size and, resized to the whole
# screen of 3840 x 2160, its CPU and memory there; "large" its CPU resized to 7680 x 4320, "huge"
# to 16000 x 16000.
measure() {
  local name=$1 program=$2 kind=$3 window
  launch 202 110 "$work/$name.log" "${pinned[@]}" "$program"
  window=$(window_of "$pid")
  case $kind in
    memory | small)
      sleep 5
      resident_kib "$pid" >>"$work/$name.memory"
      if [[ $kind == small ]]; then
        sample_cpu "$name.cpu_small" "$pid"
        maximise "$window" 3840 2160
        sample_cpu "$name.cpu_3840" "$pid"
        resident_kib "$pid" >>"$work/$name.memory_3840"
      fi
      ;;
    large)
      maximise "$window" 7680 4320
      sample_cpu "$name.cpu_7680" "$pid"
      resident_kib "$pid" >>"$work/$name.memory_7680"
      ;;
    huge)
      maximise "$window" 16000 16000 10
      sample_cpu "$name.cpu_16000" "$pid"
      resident_kib "$pid" >>"$work/$name.memory_16000"
      ;;
  esac
  x11 close "$window"
  wait "$launcher"
}

names=()
for index in "${!builds[@]}"; do names+=("build$index"); done
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(getconf _NPROCESSORS_ONLN) cores"

screen 3840x2160
for _ in $(seq "$starts"); do
  "${probe[@]}" "$build/zahlwerk-text-window" >>"$work/text.starts" 2>>"$work/text.log"
  for index in "${!builds[@]}"; do
    "${probe[@]}" "${builds[$index]}/zahlwerk" >>"$work/${names[$index]}.starts" \
      2>>"$work/${names[$index]}.log"
  done
done
for _ in $(seq "$rounds"); do
  measure bare "$build/zahlwerk-bare-window" memory
  measure rects "$build/zahlwerk-rects-window" small
  for index in "${!builds[@]}"; do measure "${names[$index]}" "${builds[$index]}/zahlwerk" small; done
done
for size in 7680x4320:large 16000x16000:huge; do
  screen "${size%:*}"
  for _ in $(seq "$rounds"); do
    measure rects "$build/zahlwerk-rects-window" "${size#*:}"
    for index in "${!builds[@]}"; do
      measure "${names[$index]}" "${builds[$index]}/zahlwerk" "${size#*:}"
    done
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# The median of the numbers in FILE, one a line.
median() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
slowest() { sort -n "$1" | tail -1; }
# The share of a core over all rounds of the "CPU WALL" pairs in FILE, in per cent, and the
# lowest and highest round's.
share() {
  awk '{ cpu += $1; wall += $2; s = 100 * $1 / $2; low = NR == 1 || s < low ? s : low; high = s > high ? s : high }
    END { printf "%.2f [%.2f–%.2f]\n", 100 * cpu / wall, low, high }' "$1"
}

# One cell per build: its figure and how it stands against the floor and the goal. KIND is
# "ratio" (FIGURE / FLOOR, goal a factor), "points" (FIGURE - FLOOR, goal a number of points) or
# "ceiling" (FIGURE itself, goal in the figure's unit); with no goal, "-".
cells() {
  local kind=$1 goal=$2 floor=$3 figure
  shift 3
  for figure in "$@"; do
    awk -v kind="$kind" -v goal="$goal" -v floor="${floor%% *}" -v figure="$figure" 'BEGIN {
      value = figure + 0
      if (kind == "ratio") { against = value / floor; text = sprintf("%s (%.2f x)", figure, against) }
      else if (kind == "points") { against = value - floor; text = sprintf("%s (%+.2f points)", figure, against) }
      else { against = value; text = figure }
      if (goal != "-") text = text (against <= goal ? " ✓" : " ✗")
      printf " %s |", text
    }'
  done
}

row() {
  local title=$1 goal_text=$2 kind=$3 goal=$4 floor_name=$5 floor=$6
  shift 6
  printf '| %s | %s | %s %s |%s\n' "$title" "$goal_text" "$floor_name" "$floor" \
    "$(cells "$kind" "$goal" "$floor" "$@")"
}

figures() {
  local what=$1 suffix=$2
  shift 2
  local name
  for name in "${names[@]}"; do "$what" "$work/$name$suffix"; done
}

printf '| figure | goal | floor |'
printf ' %s |' "${builds[@]}"
printf '\n|---|---|---|'
printf -- '---|%.0s' "${builds[@]}"
echo
mapfile -t startup < <(figures median .starts)
row "start-up to the first pixel, median of $starts, ms" "≤ 1.10 x the floor" ratio 1.10 text \
  "$(median "$work/text.starts")" "${startup[@]}"
mapfile -t startup_slowest < <(figures slowest .starts)
row "start-up, slowest of $starts, ms" - ratio - text "$(slowest "$work/text.starts")" \
  "${startup_slowest[@]}"
mapfile -t memory < <(figures median .memory)
row "resident memory after 5 s, median of $rounds, KiB" "≤ 1.20 x the floor" ratio 1.20 bare \
  "$(median "$work/bare.memory")" "${memory[@]}"
mapfile -t cpu < <(figures share .cpu_small)
row "CPU, % of one core, 240 x 240, $rounds x $period s" "≤ 1.15 x the floor" ratio 1.15 \
  rects "$(share "$work/rects.cpu_small")" "${cpu[@]}"
for size in 3840x2160:2.0 7680x4320:2.5 16000x16000:-; do
  dimensions=${size%:*}
  goal=${size#*:}
  width=${dimensions%x*}
  mapfile -t cpu < <(figures share ".cpu_$width")
  row "CPU, % of one core, maximised at ${dimensions/x/ x }, $rounds x $period s" \
    "$([[ $goal == - ]] && echo - || echo "≤ $goal x the floor")" ratio "$goal" rects \
    "$(share "$work/rects.cpu_$width")" "${cpu[@]}"
  mapfile -t cpu < <(figures share ".cpu_$width.server")
  row "Xvfb's CPU meanwhile, % of one core" - points - rects \
    "$(share "$work/rects.cpu_$width.server")" "${cpu[@]}"
  mapfile -t memory < <(figures median ".memory_$width")
  row "resident memory at ${dimensions/x/ x }, median, KiB" - ratio - rects \
    "$(median "$work/rects.memory_$width")" "${memory[@]}"
done
echo
echo "Starts, ms: text window $(tr '\n' ' ' <"$work/text.starts")"
for index in "${!builds[@]}"; do
  echo "            ${builds[$index]} $(tr '\n' ' ' <"$work/${names[$index]}.starts")"
done
echo
echo "Timer cadence on the offscreen platform, 200 intervals between tips (goal: median 80 ± 1 ms, 99th percentile ≤ 85 ms):"
for each in "${builds[@]}"; do
  if [[ -x $each/zahlwerk-soak ]]; then
    echo "$each: $("${pinned[@]}" "$each/zahlwerk-soak" cadence 200 2>/dev/null | tr '\n' ' ')"
  else
    echo "$each: no zahlwerk-soak in this build"
  fi
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
rm -rf "$work"
