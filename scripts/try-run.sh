#!/usr/bin/env bash
# Tries ./run as a new user would, for ../shared/tools/fresh-machine-test on a machine without a
# display: ./run, unchanged, first on Qt's offscreen platform until the program runs, after which
# none of the test set's packages may be installed; then, with Xvfb and xdotool installed for the
# purpose, on an Xvfb, where its window must appear. Ends the program each time.
# Usage: scripts/try-run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# The packages this script installs itself, remembered so that a second call does not count them
# against ./run.
display_tools=(xvfb xdotool)
marker=$HOME/.try-run-installed-display-tools

source tests/support/session.sh

# Waits until the background ./run has become the program, that is until it has built it.
await_program() {
  for _ in $(seq 1200); do
    [[ $(cat "/proc/$running/comm" 2>/dev/null) == zahlwerk ]] && return 0
    kill -0 "$running" 2>/dev/null || fail "./run ended before the program ran"
    sleep 0.5
  done
  fail "./run did not start the program within 10 minutes"
}

installed() { [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]; }

start=$SECONDS
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen ./run &
note_started
running=$!
await_program
sleep 2
kill -0 "$running" 2>/dev/null || fail "the program ended on the offscreen platform"
echo "./run built and started the program in $((SECONDS - start)) s"
stop_started

present=()
while read -r package; do
  [[ -f $marker ]] && [[ " ${display_tools[*]} " == *" $package "* ]] && continue
  installed "$package" && present+=("$package")
done < <(grep -hvE '^\s*(#|$)' scripts/packages-test.txt)
((${#present[@]} == 0)) || fail "after ./run these test packages are installed: ${present[*]}"
echo "none of the test set's packages is installed"

missing=()
for package in "${display_tools[@]}"; do installed "$package" || missing+=("$package"); done
if ((${#missing[@]} > 0)); then
  touch "$marker"
  # sudo resets the environment, so the frontend is set in the command it runs.
  as_root=(env DEBIAN_FRONTEND=noninteractive)
  ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

start_xvfb 1024x768
DISPLAY=$xvfb_display ./run &
note_started
running=$!
await_program
window=$(DISPLAY=$xvfb_display timeout 30 xdotool search --sync --onlyvisible --name '^Zahlwerk$' | head -1) ||
  fail "./run's program showed no window named Zahlwerk"
echo "./run opened the window $window on Xvfb $xvfb_display: $(DISPLAY=$xvfb_display xdotool getwindowgeometry "$window" | tr '\n' ' ')"
