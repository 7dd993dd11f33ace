#!/usr/bin/env bash
# Writes a Windows icon file that holds the given square PNG pictures as they are, one entry
# each, as Windows reads icons since Vista. Usage: make-windows-icon.sh OUTPUT PICTURE...
set -euo pipefail
output=$1
shift
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
{
  le16 0; le16 1; le16 $#
  offset=$((6 + 16 * $#))
  for picture in "$@"; do
    side=$(basename "$picture" | sed 's/x.*//')
    size=$(stat -c %s "$picture")
    printf "\\x$(printf %02x $((side % 256)))\\x$(printf %02x $((side % 256)))\\x00\\x00"
    le16 1; le16 32; le32 "$size"; le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$output"
