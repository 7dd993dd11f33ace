#!/usr/bin/env bash
# The real program where no window can be opened: it ends with code 1 and one line on stderr
# that says where the displays were said to be, what Qt's platform plugins reported (each reason
# without its full stop, as the line goes on after it), and what to do, without Qt's unrelated
# warnings; the same for an argument it does not take, as only Qt's platform sorts its own
# options out.
# Usage: no_display_test.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/session.sh"

# Each case: the environment, the arguments, and what the line says in brackets. A rounding
# policy Qt does not know makes it warn before it looks for a display; the warning has nothing to
# do with the display.
while IFS='|' read -r environment arguments where; do
  read -ra settings <<<"$environment"
  read -ra words <<<"$arguments"
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
    LANG=C.UTF-8 "${settings[@]}" "$program" "${words[@]}" >"$work/out" 2>"$work/err" || code=$?
  case="'$environment' '$arguments'"
  ((code == 1)) || fail "$case ends with code $code: $(cat "$work/err")"
  [[ $(wc -l <"$work/err") == 1 ]] || fail "$case writes more than one line: $(cat "$work/err")"
  [[ ! -s $work/out ]] || fail "$case writes to stdout: $(cat "$work/out")"
  line=$(cat "$work/err")
  [[ $line == "zahlwerk: cannot open a window ($where; Qt reports: "* ]] ||
    fail "$case does not say '$where': $line"
  [[ $line == *"); start zahlwerk from a desktop session, or set DISPLAY or WAYLAND_DISPLAY" ]] ||
    fail "$case does not end saying what to do: $line"
  ! grep -q "rounding policy" "$work/err" || fail "$case passes on an unrelated warning: $line"
  [[ $line != *".;"* && $line != *".)"* ]] || fail "$case keeps Qt's full stops inside: $line"
done <<'CASES'
QT_SCALE_FACTOR_ROUNDING_POLICY=Bogus||WAYLAND_DISPLAY not set, DISPLAY not set
DISPLAY=:149||WAYLAND_DISPLAY not set, DISPLAY=:149
XDG_RUNTIME_DIR=/tmp WAYLAND_DISPLAY=zahlwerk-none||WAYLAND_DISPLAY=zahlwerk-none, DISPLAY not set
QT_QPA_PLATFORM=nothing||WAYLAND_DISPLAY not set, DISPLAY not set
|--frobnicate|WAYLAND_DISPLAY not set, DISPLAY not set
|-style Fusion ticket|WAYLAND_DISPLAY not set, DISPLAY not set
CASES
echo "without a display: $line"
