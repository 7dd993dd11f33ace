#!/usr/bin/env bash
# The same commit gives the same zip, byte for byte: two clean clones of SOURCE's last commit in
# folders of different names and depths, each configured with TOOLCHAIN, built and packed, must
# give identical zips. Usage: reproducible_zip.sh SOURCE TOOLCHAIN-FILE WORK
set -euo pipefail
source=$1 toolchain=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
zips=()
for folder in first "second/deeper"; do
  git clone --quiet --no-hardlinks "$source" "$work/$folder/zahlwerk"
  cmake -S "$work/$folder/zahlwerk" -B "$work/$folder/build" -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$work/$folder/zahlwerk/cmake/$(basename "$toolchain")" >/dev/null
  cmake --build "$work/$folder/build" --parallel 2 >/dev/null
  (cd "$work/$folder/build" && cpack >/dev/null)
  zips+=("$(ls "$work/$folder/build"/zahlwerk-*-win*.zip)")
done
cmp "${zips[@]}" || { echo "FAIL: ${zips[*]} differ"; exit 1; }
echo "the same: $(basename "${zips[0]}"), $(stat -c %s "${zips[0]}") bytes"
rm -rf "$work"
