#!/usr/bin/env bash
# The program on an Xvfb of 8 bits a pixel, which Qt's painting has no image format for: it ends
# at once with code 1 and one line on stderr that names the screen's depth, and no crash.
# Usage: eight_bit_screen_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/session.sh"
work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT

start_xvfb 640x480x8
code=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$xvfb_display timeout "$patience" "$program" \
  >"$work/out" 2>"$work/err" || code=$?
((code == 1)) || fail "the program ended with code $code: $(cat "$work/err")"
grep -v '^QStandardPaths:' "$work/err" >"$work/said" || true
[[ $(wc -l <"$work/said") == 1 ]] || fail "the program wrote more than one line: $(cat "$work/said")"
grep -q "8 bits a pixel" "$work/said" || fail "the line does not name the depth: $(cat "$work/said")"
echo "on an 8-bit screen: $(cat "$work/said")"
