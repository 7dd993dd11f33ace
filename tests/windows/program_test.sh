#!/usr/bin/env bash
# The Windows program under Wine, on one Xvfb of its own with one prefix and wineserver for all
# of it: its window's title and client size; the bevel and the picture of a frozen tip against the
# Linux program's at 240 x 240, 1000 x 700 and 1920 x 1080; a click that freezes and one that
# resumes; Ctrl+C's text on the X clipboard; the ticket a push button to screen readers through
# MSAA, with its description and its default action; a resize to 16000 x 16000 and back; German
# texts under LANG=de_DE.UTF-8; Ctrl+Q, Ctrl+W and the window manager's close ending it with code
# 0; at 144 pixels an inch, a client area of 360 x 360. Leaves its
# screenshots in OUTPUT.
# Usage: program_test.sh WINE-SH PREFIX PROGRAM MSAA-PROBE HOST-BUILD OUTPUT
set -euo pipefail
wine_sh=$1 prefix=$2 program=$3 probe=$4 host=$5 output=$6
source "$(dirname "$0")/../support/session.sh"
compare=$host/tests/wine/zahlwerk-wine-compare
x11_tool=$host/zahlwerk-x11
[[ -x $compare && -x $x11_tool ]] || fail "no Linux build with the test tools in $host"
rm -rf "$output" "$prefix" "$prefix.lock"
mkdir -p "$output"
export WINEPREFIX=$prefix
trap 'wineserver -k 2>/dev/null || true; stop_started' EXIT
start_xvfb 2400x1400
export DISPLAY=$xvfb_display

# Waits up to $1 seconds for the command after it to succeed.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

launch() {
  "$wine_sh" "$prefix" "$program" >"$output/program.log" 2>&1 &
  program_pid=$!
  note_started
  window=
  within 60 find_window || fail "no window named Zahlwerk within 60 s"
}
find_window() {
  window=$(xdotool search --onlyvisible --name '^Zahlwerk$' 2>/dev/null | head -1)
  [[ -n $window ]]
}
# Sets code to the program's exit code once it has ended within 20 s, else to "none".
wait_for_exit() {
  code=none
  within 20 bash -c "! kill -0 $program_pid 2>/dev/null" || return 0
  code=0
  wait "$program_pid" || code=$?
}

shot() { import -window "$window" "$output/$1.png" 2>/dev/null; }
# Freezes the draw and waits until two pictures half a second apart agree, as a tick under way
# as the click lands may still change it once.
still() {
  local attempt
  for attempt in $(seq 20); do
    shot "$1" && sleep 0.5 && import -window "$window" "$output/$1-again.png" 2>/dev/null &&
      cmp -s "$output/$1.png" "$output/$1-again.png" && return 0
  done
  return 1
}
# Clicks the middle of the ticket, after the double-click time since any click before; "click 2"
# clicks twice within it.
click() {
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat "${1:-1}" --delay 100 1
}
# What a screen reader finds, from another process.
msaa() { "$wine_sh" "$prefix" "$probe" "$@" | tr -d '\r'; }
crossed_six() { shot crosses && { "$compare" "$output/crosses.png" || true; } | grep -q " 6 crossed"; }
compare_at() {
  local width=$1 height=$2
  if ((width != 240)); then
    xdotool windowsize "$window" "$width" "$height"
    within 20 bash -c "xdotool getwindowgeometry $window | grep -q 'Geometry: ${width}x$height'" ||
      fail "the window did not take $width x $height"
  fi
  still "frozen-$width" || fail "the frozen ticket at $width x $height does not keep still"
  "$compare" "$output/frozen-$width.png" "$output/linux-$width.png" ||
    fail "the frozen ticket at $width x $height differs from the Linux program's"
}

launch
[[ $(xdotool getwindowname "$window") == Zahlwerk ]] || fail "the window's title is not Zahlwerk"
xdotool getwindowgeometry "$window" | grep -q 'Geometry: 240x240' ||
  fail "the client area is not 240 x 240: $(xdotool getwindowgeometry "$window")"
within 20 crossed_six || fail "no six crosses within 20 s"
click
compare_at 240 240
compare_at 1000 700
compare_at 1920 1080
click
within 10 bash -c "import -window $window $output/resumed.png; ! cmp -s $output/resumed.png $output/frozen-1920.png" ||
  fail "a second click does not resume the draw"
click
still frozen-copy || fail "the ticket does not freeze again"
xdotool windowfocus --sync "$window" key ctrl+c
tip=$("$compare" "$output/frozen-copy.png" | sed -n 's/^tip: //p')
within 10 bash -c "[[ \$(xclip -o -selection clipboard 2>/dev/null) == '$tip' ]]" ||
  fail "the clipboard holds '$(xclip -o -selection clipboard 2>/dev/null)', not the tip '$tip'"

reading=$(msaa)
[[ $reading == "push button|Ticket|Tip: $tip|Resume" ]] || fail "MSAA finds '$reading' on the frozen ticket"
reading=$(msaa act)
[[ $reading == "push button|Ticket|Drawing|Freeze" ]] || fail "after its default action MSAA finds '$reading'"
# A double click toggles once: the draw stops.
click 2
still frozen-double || fail "a double click does not leave the draw frozen"

# At 16000 x 16000 the bitmap may not be had, which a message box says; the program goes on.
click
xdotool windowsize "$window" 16000 16000
sleep 3
for box in $(xdotool search --name '^Zahlwerk$' 2>/dev/null); do
  [[ $box == "$window" ]] || xdotool key --window "$box" Return
done
xdotool windowsize "$window" 240 240
sleep 1
for box in $(xdotool search --name '^Zahlwerk$' 2>/dev/null); do
  [[ $box == "$window" ]] || xdotool key --window "$box" Return
done
within 20 bash -c "import -window $window $output/back-1.png; sleep 0.3; import -window $window $output/back-2.png; ! cmp -s $output/back-1.png $output/back-2.png" ||
  fail "after 16000 x 16000 and back the program no longer draws"

xdotool windowfocus --sync "$window" key ctrl+q
wait_for_exit
[[ $code == 0 ]] || fail "Ctrl+Q ends the program with code $code"
launch
"$x11_tool" close "$window"
wait_for_exit
[[ $code == 0 ]] || fail "the window manager's close ends the program with code $code"

# The ticket for a screen reader in the user's language.
mkdir -p "$output/locale"
localedef -i de_DE -f UTF-8 "$output/locale/de_DE.UTF-8" || fail "cannot generate the German locale"
LOCPATH=$output/locale LANG=de_DE.UTF-8 launch
within 20 crossed_six || fail "no six crosses within 20 s under LANG=de_DE.UTF-8"
reading=$(msaa)
[[ $reading == "push button|Tippschein|Tipps werden gezogen|Anhalten" ]] ||
  fail "under LANG=de_DE.UTF-8 MSAA finds '$reading'"
xdotool windowfocus --sync "$window" key ctrl+w
wait_for_exit
[[ $code == 0 ]] || fail "Ctrl+W ends the program with code $code"
# At 144 pixels an inch the window opens with a client area of 360 x 360 device pixels, and the
# ticket is laid out in them.
"$wine_sh" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -k
launch
xdotool getwindowgeometry "$window" | grep -q 'Geometry: 360x360' ||
  fail "at 144 dpi the client area is not 360 x 360: $(xdotool getwindowgeometry "$window")"
within 20 crossed_six || fail "no six crosses within 20 s at 144 dpi"
click
still frozen-144dpi || fail "the frozen ticket at 144 dpi does not keep still"
"$compare" "$output/frozen-144dpi.png" || fail "the frozen ticket at 144 dpi differs from the Linux program's"
"$x11_tool" close "$window"
wait_for_exit
echo "PASS"
