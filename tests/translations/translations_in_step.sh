#!/usr/bin/env bash
# Every translation file holds exactly the texts marked in the sources: lupdate, run over the
# sources into a copy of each file, must leave the copy as it is.
# Usage: translations_in_step.sh LUPDATE SOURCE_DIR TS_FILE... -- LUPDATE_OPTION...
set -euo pipefail
lupdate=$1 sources=$2
shift 2
ts_files=()
while (($#)) && [[ $1 != -- ]]; do ts_files+=("$1"); shift; done
shift
((${#ts_files[@]} > 0)) || { echo "no translation files given"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "${ts_files[@]}"; do
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  "$lupdate" -silent "$@" "$sources" -ts "$copy"
  if ! diff -u "$ts" "$copy"; then
    echo "$ts is not in step with the sources: build the target update_translations and translate"
    status=1
  fi
done
exit $status
