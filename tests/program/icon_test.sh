#!/usr/bin/env bash
# Checks that every PNG icon is what scripts/render-icons.sh makes of the drawings today; that the
# drawings fitted to a small size's pixels leave no pixel of their outline half covered; and that
# the large sizes are drawn smooth, not enlarged from a small picture.
# Usage: icon_test.sh SOURCE_DIR
set -euo pipefail

source=$1
icons=$source/data/icons

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in compare convert identify rsvg-convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/ensure-packages.sh installs it"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$source/scripts/render-icons.sh" "$work" || fail "scripts/render-icons.sh cannot render the icons"
rendered=$(cd "$work" && ls ./*.png | sort)
committed=$(cd "$icons" && ls ./*.png | sort)
[[ $rendered == "$committed" ]] ||
  fail "data/icons holds other PNGs than the script renders:"$'\n'"$(diff <(echo "$committed") <(echo "$rendered"))"

for png in "$work"/*.png; do
  name=$(basename "$png")
  size=${name%%x*}
  [[ $(identify -format '%wx%h' "$icons/$name") == "${size}x$size" ]] || fail "$name is not $size x $size"
  count=$(compare -metric AE -fuzz 2% "$png" "$icons/$name" null: 2>&1) || true
  [[ $count =~ ^[0-9]+$ ]] || fail "compare $name: $count"
  ((count == 0)) || fail "data/icons/$name differs from its drawing in $count pixels; run scripts/render-icons.sh"
done

# A drawing fitted to pixels puts the ticket's edges and shadow on whole pixels: every pixel is
# either transparent or opaque.
for drawing in "$icons"/*.svg; do
  png=$icons/$(basename "$drawing" .svg).png
  levels=$(convert "$png" -alpha extract -format '%k' info:)
  ((levels <= 2)) || fail "$(basename "$png"), fitted to its pixels, has $levels levels of transparency"
done

# Enlarged from 32 pixels, or drawn with crisp edges, the large icons had 33 colours or fewer;
# drawn smooth, their slanted and rounded edges give far more.
for size in 128 256; do
  colours=$(identify -format '%k' "$icons/${size}x$size.png")
  ((colours >= 64)) || fail "the ${size}x$size icon has only $colours colours: it is not drawn smooth"
done

echo "every icon is rendered from its drawing:" $committed
