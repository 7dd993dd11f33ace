#!/usr/bin/env bash
# What the program's window tells an X11 window manager and task bar, read with xprop on an Xvfb
# of the test's own: the desktop entry's id in _GTK_APPLICATION_ID and _KDE_NET_WM_DESKTOP_FILE,
# and the icon in every size from 16 x 16 to 256 x 256.
# Usage: x11_window_test.sh PROGRAM APP_ID
set -euo pipefail

program=$1
app_id=$2

source "$(dirname "$0")/../support/session.sh"

start_xvfb 640x480
export DISPLAY=$xvfb_display
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >/dev/null 2>&1 &
note_started
window=$(timeout "$patience" xdotool search --sync --onlyvisible --name '^Zahlwerk$' | head -1) ||
  fail "no window named Zahlwerk appeared"

for property in _GTK_APPLICATION_ID _KDE_NET_WM_DESKTOP_FILE; do
  value=$(xprop -id "$window" "$property")
  [[ $value == "$property(UTF8_STRING) = \"$app_id\"" ]] || fail "the window's $value"
done

# The icon comes once the window is on screen, a moment after it is mapped.
icon_sizes() {
  xprop -len 1000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
    sed 's/Icon (\([0-9]*\) x \([0-9]*\))/\1x\2/' | sort -n | tr '\n' ' '
}
offers_icon() { [[ -n $(icon_sizes) ]]; }
wait_until offers_icon || true
sizes=$(icon_sizes)
[[ $sizes == "16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 " ]] ||
  fail "the window offers its icon in the sizes '$sizes'"
echo "the window names $app_id and offers its icon in the sizes $sizes"
