#!/usr/bin/env bash
# Runs accessibility_test.py in a D-Bus session and on an accessibility bus of its own. The
# accessibility bus puts its socket in the user's runtime directory, so each run gets a directory
# of its own: runs side by side, and other runs of the same user, never meet on one bus.
# Usage: accessibility_test.sh PROGRAM [LANGUAGE]
set -euo pipefail
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$(dirname "$0")/accessibility_test.py" "$@"
