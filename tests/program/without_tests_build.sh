#!/usr/bin/env bash
# Configures and builds the program with BUILD_TESTING off while CMake may find neither
# GoogleTest nor Google Benchmark, as on a machine that has only the run set of packages.
# Usage: without_tests_build.sh SOURCE_DIR
set -euo pipefail

source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake -S "$source" -B "$work" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work.log" 2>&1 ||
  { cat "$work.log" >&2; rm -f "$work.log"; fail "cmake cannot configure without the test libraries"; }
rm -f "$work.log"
cmake --build "$work" --parallel 4 >"$work/build.log" 2>&1 ||
  { tail -30 "$work/build.log" >&2; fail "the program does not build without the test libraries"; }
[[ -x $work/zahlwerk ]] || fail "no program was built"
targets=$(cmake --build "$work" --target help)
grep -qE '(_test|zahlwerk-bench)$' <<<"$targets" && fail "test or bench targets exist with BUILD_TESTING off"
echo "the program configures and builds without GoogleTest and Google Benchmark"
