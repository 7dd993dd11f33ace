#!/usr/bin/env bash
# Installs the Debian packages of a set that are missing, and nothing when all are there.
# Usage: ensure-packages.sh run|test
#   run   what building, running and packaging the program need (scripts/packages-run.txt)
#   test  that and what the tests and benchmarks need (scripts/packages-test.txt), and the
#         Windows set that cross-builds the Windows programs and runs them under Wine
#         (scripts/packages-windows.txt)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
case ${1:-} in
  run) lists=("$here/packages-run.txt") ;;
  test) lists=("$here/packages-run.txt" "$here/packages-test.txt" "$here/packages-windows.txt") ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
mapfile -t wanted < <(grep -hvE '^\s*(#|$)' "${lists[@]}")

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

echo "Installing: ${missing[*]}"
# sudo resets the environment, so the frontend is set in the command it runs.
as_root=(env DEBIAN_FRONTEND=noninteractive)
((EUID == 0)) || as_root=(sudo "${as_root[@]}")
# Packages of another architecture, such as wine32:i386, need that architecture added first.
for package in "${missing[@]}"; do
  [[ $package == *:* ]] || continue
  architecture=${package#*:}
  if [[ $architecture != "$(dpkg --print-architecture)" ]] &&
    ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
    echo "Adding the $architecture architecture for $package"
    "${as_root[@]}" dpkg --add-architecture "$architecture"
  fi
done
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
