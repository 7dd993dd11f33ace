#!/usr/bin/env bash
# The real program's own texts on the command line in the desktop's language: --help, an unknown
# argument (on Qt's offscreen platform, which takes Qt's own options without a display) and the
# reason no window opens with what to do are German for German and English for French (which has
# no translation) and C; --version is the same in every language.
# Usage: language_test.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
status=0
fail() { echo "FAIL: $*"; status=1; }

# Runs the program under LANG=$1 without a display, the rest of the arguments its own; leaves
# stdout and stderr in $work. Qt warns on stderr of a runtime directory that is missing.
run() {
  local locale=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
    LANG="$locale" XDG_RUNTIME_DIR="$work/runtime" "$program" "$@" >"$work/out" 2>"$work/err" || true
}

while IFS='|' read -r locale usage keys unknown display advice; do
  run "$locale" --help
  for part in "$usage" "$keys" "--help" "--version" "-qwindowgeometry"; do
    grep -qF -- "$part" "$work/out" || fail "LANG=$locale --help does not say '$part': $(head -1 "$work/out")"
  done
  run "$locale" --version
  [[ $(cat "$work/out") == zahlwerk\ * ]] || fail "LANG=$locale --version prints '$(cat "$work/out")'"
  run "$locale" -platform offscreen --bogus
  grep -qF -- "$unknown '--bogus'" "$work/err" || fail "LANG=$locale --bogus says '$(cat "$work/err")'"
  run "$locale"
  grep -qF -- "$display" "$work/err" && [[ $(cat "$work/err") == *"$advice" ]] ||
    fail "LANG=$locale without a display says '$(cat "$work/err")'"
done <<'CASES'
de_DE.UTF-8|Aufruf: zahlwerk|Strg+C|unbekanntes Argument|Fenster kann nicht geöffnet werden (WAYLAND_DISPLAY nicht gesetzt, DISPLAY nicht gesetzt; Qt meldet: |bitte zahlwerk in einer Desktop-Sitzung starten oder DISPLAY bzw. WAYLAND_DISPLAY setzen
fr_FR.UTF-8|Usage: zahlwerk|Ctrl+C|unknown argument|cannot open a window (WAYLAND_DISPLAY not set, DISPLAY not set; Qt reports: |start zahlwerk from a desktop session, or set DISPLAY or WAYLAND_DISPLAY
C|Usage: zahlwerk|Ctrl+C|unknown argument|cannot open a window (WAYLAND_DISPLAY not set, DISPLAY not set; Qt reports: |start zahlwerk from a desktop session, or set DISPLAY or WAYLAND_DISPLAY
CASES
exit $status
