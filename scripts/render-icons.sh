#!/usr/bin/env bash
# Renders the program's PNG icons at the sizes data/CMakeLists.txt installs. A size with a drawing
# of its own, data/icons/SIZExSIZE.svg, fitted to that size's pixels, is rendered from it; every
# other size from the scalable picture, data/org.zahlwerk.Zahlwerk.svg.
# Needs rsvg-convert (librsvg2-bin, in the test set).
# Usage: scripts/render-icons.sh [OUTPUT_DIR]   (data/icons by default)
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-data/icons}
sizes=$(sed -n 's/^set(ZAHLWERK_ICON_SIZES \(.*\))$/\1/p' data/CMakeLists.txt)
[[ -n $sizes ]] || { echo "no ZAHLWERK_ICON_SIZES in data/CMakeLists.txt" >&2; exit 1; }
for size in $sizes; do
  drawing=data/icons/${size}x$size.svg
  [[ -f $drawing ]] || drawing=data/org.zahlwerk.Zahlwerk.svg
  rsvg-convert --width "$size" --height "$size" --format png --output "$output/${size}x$size.png" "$drawing"
done
