#!/usr/bin/env bash
# Runs a test program on a display server of its own: an Xvfb (x11) or a headless weston
# (wayland), with Qt's platform plugin for it.
# Usage: on_display.sh x11|wayland PROGRAM [ARGUMENT...]
set -euo pipefail
kind=$1
shift
source "$(dirname "$0")/../support/session.sh"

case $kind in
  x11)
    start_xvfb 1280x1024
    env -u WAYLAND_DISPLAY DISPLAY="$xvfb_display" QT_QPA_PLATFORM=xcb "$@"
    ;;
  wayland)
    start_weston
    # Qt's Wayland plugin leaves its proxies of the compositor's objects to the end of the process,
    # partly in plugins unloaded by then, which LeakSanitizer cannot name to suppress them.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    env -u DISPLAY WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland "$@"
    ;;
  *) fail "no display server $kind" ;;
esac
