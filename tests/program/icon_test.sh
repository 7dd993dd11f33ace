#!/usr/bin/env bash
# Checks that the icons show the program's own picture, the 32 x 32 PNG of at most 16 colours: the
# SVG rendered at its own 32 x 32 wherever it is not antialiased, and every other PNG size as
# scripts/render-icons.sh renders the SVG.
# Usage: icon_test.sh SOURCE_DIR
set -euo pipefail

source=$1
app=org.zahlwerk.Zahlwerk

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in compare identify rsvg-convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/ensure-packages.sh installs it"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints how many pixels of two pictures differ by more than a fuzz, or fails on any error.
differing() {
  local count
  count=$(compare -metric AE -fuzz "$3" "$1" "$2" null: 2>&1) || true
  [[ $count =~ ^[0-9]+$ ]] || fail "compare $1 $2: $count"
  echo "$count"
}

picture=$source/data/icons/32x32.png
[[ $(identify -format '%wx%h' "$picture") == 32x32 ]] || fail "$picture is not 32 x 32"
colours=$(identify -format '%k' "$picture")
((colours <= 16)) || fail "$picture has $colours colours"

svg=$source/data/$app.svg
rsvg-convert --width 32 --height 32 --format png --output "$work/svg.png" "$svg" ||
  fail "rsvg-convert cannot render $svg"
# Only the crosses' slanted edges are antialiased; any misplaced rectangle costs far more pixels.
count=$(differing "$picture" "$work/svg.png" 40%)
((count <= 4)) || fail "$svg rendered at 32 x 32 differs from $picture in $count pixels"
count=$(differing "$picture" "$work/svg.png" 0%)
((count <= 80)) || fail "$svg rendered at 32 x 32 differs from $picture in $count pixels even before fuzz"

for size in 16 22 24 48 64 128 256; do
  png=$source/data/icons/${size}x$size.png
  [[ $(identify -format '%wx%h' "$png") == "${size}x$size" ]] || fail "$png is not $size x $size"
  rsvg-convert --width "$size" --height "$size" --format png --output "$work/$size.png" "$svg"
  count=$(differing "$work/$size.png" "$png" 2%)
  ((count == 0)) || fail "$png differs from $svg rendered at $size x $size in $count pixels; run scripts/render-icons.sh"
done

echo "every icon shows $picture"
