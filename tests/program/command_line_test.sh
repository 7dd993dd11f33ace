#!/usr/bin/env bash
# The real program's command line: --help and --version print to stdout and end with code 0
# without a display, and with code 1 and one line on stderr where stdout cannot be written; the
# help names every key and fits 80 columns; either of them given a value, and any argument that Qt
# does not take, prints one line to stderr that points to --help and ends with code 2; Qt's own
# options still reach Qt, shown by -display and -qwindowgeometry placing the window on an Xvfb of
# the test's own.
# Usage: command_line_test.sh PROGRAM VERSION PERIOD
set -euo pipefail

program=$1
version=$2
period=$3

source "$(dirname "$0")/../support/session.sh"

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
# Qt warns on stderr of a runtime directory that is missing or open to others.
mkdir -m 700 "$work/runtime"

# Runs the program without any display; leaves stdout, stderr and the exit code in $work.
run() {
  local code=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
    LANG="${LANG:-C.UTF-8}" XDG_RUNTIME_DIR="$work/runtime" "$program" "$@" >"$work/out" \
    2>"$work/err" || code=$?
  echo "$code" >"$work/code"
}
code() { cat "$work/code"; }

for option in --help -h -help; do
  run "$option"
  [[ $(code) == 0 ]] || fail "$option ends with code $(code): $(cat "$work/err")"
  [[ ! -s $work/err ]] || fail "$option writes to stderr: $(cat "$work/err")"
  for part in "Usage: zahlwerk" "6-from-49" "every $period milliseconds" "click on the ticket" \
    "Space" "Enter" "Ctrl+C" "Ctrl+Q" "Ctrl+W" "--help" "--version" "-platform" "-qwindowgeometry"; do
    grep -qF -- "$part" "$work/out" || fail "$option does not mention '$part'"
  done
done

# The help fits a terminal of 80 columns, in every language the program speaks.
for locale in C de_DE.UTF-8; do
  LANG=$locale run --help
  longest=$(LC_ALL=C.UTF-8 wc -L <"$work/out")
  ((longest <= 80)) || fail "LANG=$locale --help has a line of $longest columns"
done

# Output that cannot be written, as to a full disk, is said in one line on stderr and ends with 1.
for option in --help --version; do
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" >/dev/full 2>"$work/err" || code=$?
  ((code == 1)) || fail "$option into a full device ends with code $code"
  [[ $(wc -l <"$work/err") == 1 ]] && grep -q "cannot write" "$work/err" ||
    fail "$option into a full device says '$(cat "$work/err")'"
done

run --version
[[ $(code) == 0 ]] || fail "--version ends with code $(code)"
[[ $(cat "$work/out") == "zahlwerk $version" ]] || fail "--version prints '$(cat "$work/out")'"
[[ ! -s $work/err ]] || fail "--version writes to stderr: $(cat "$work/err")"

# A help request after a Qt option's value is still a help request; the value itself is not one.
run -style Fusion --help
[[ $(code) == 0 ]] && grep -q "Usage" "$work/out" || fail "-style Fusion --help does not print the usage"

# Which arguments are Qt's only Qt knows once it has a platform: the arguments after the first
# two words run on Qt's offscreen platform, which needs no display; --help and --version given a
# value are refused with no platform at all.
while IFS='|' read -r arguments named; do
  read -ra words <<<"$arguments"
  run "${words[@]}"
  [[ $(code) == 2 ]] || fail "'$arguments' ends with code $(code), not 2"
  [[ ! -s $work/out ]] || fail "'$arguments' writes to stdout: $(cat "$work/out")"
  [[ $(wc -l <"$work/err") == 1 ]] || fail "'$arguments' writes more than one line: $(cat "$work/err")"
  grep -qF -- "'$named'" "$work/err" || fail "'$arguments' does not name '$named': $(cat "$work/err")"
  grep -qF -- "zahlwerk --help" "$work/err" || fail "'$arguments' does not point to --help: $(cat "$work/err")"
done <<'CASES'
-platform offscreen --frobnicate|--frobnicate
-platform offscreen -x|-x
-platform offscreen ticket --frobnicate|ticket
-platform offscreen -style Fusion --bogus|--bogus
-platform offscreen -reverse -- -reverse|--
--version=2|--version=2
-h=1|-h=1
-style Fusion --help=x|--help=x
CASES

# -platform reaches Qt: without any display the program runs on Qt's offscreen platform until it
# is stopped. What Qt warns of while it connects is held back, and passed on once it has.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_SCALE_FACTOR_ROUNDING_POLICY=Bogus \
  timeout 2 "$program" -platform offscreen >"$work/out" 2>"$work/err" || code=$?
((code == 124)) || fail "-platform offscreen ends with code $code: $(cat "$work/err")"
grep -q "rounding policy: Bogus" "$work/err" || fail "Qt's warning is not passed on: $(cat "$work/err")"

# Qt's options reach Qt: the window opens on the display -display names, where -qwindowgeometry
# puts it, with -style, -reverse and the double-dash form taken as well.
start_xvfb 640x480
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:nowhere "$program" -display "$xvfb_display" \
  -qwindowgeometry 300x200+17+23 --style Fusion -reverse >"$work/out" 2>"$work/err" &
note_started
running=$!
geometry=$(DISPLAY=$xvfb_display timeout "$patience" xdotool search --sync --onlyvisible --name '^Zahlwerk$' \
  getwindowgeometry 2>/dev/null) || true
kill "$running" 2>/dev/null || true
wait "$running" 2>/dev/null || true
grep -q "Position: 17,23" <<<"$geometry" && grep -q "Geometry: 300x200" <<<"$geometry" ||
  fail "Qt's options did not place the window: ${geometry:-no window}; stderr: $(cat "$work/err")"

echo "--help, --version, unknown arguments and Qt's options behave"
