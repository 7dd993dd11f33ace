#!/usr/bin/env bash
# Renders the program's picture, data/org.zahlwerk.Zahlwerk.svg, into the PNG icons of
# data/icons/ at the usual icon-theme sizes. 32 x 32 is not rendered: that size is the program's
# own sixteen-colour picture, data/icons/32x32.png, drawn pixel by pixel.
# Needs rsvg-convert (librsvg2-bin, in the test set). Usage: scripts/render-icons.sh
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 22 24 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "data/icons/${size}x${size}.png" data/org.zahlwerk.Zahlwerk.svg
done
