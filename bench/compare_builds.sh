#!/usr/bin/env bash
# Runs the paint benchmark of two builds in turn, ROUNDS times each, interleaved so that both
# meet the same load, pinned to one core; prints each benchmark's median of five repetitions per
# round, as the median and the spread over the rounds, for both builds side by side.
# Usage: bench/compare_builds.sh BUILD_A BUILD_B [ROUNDS [CORE]]
#   e.g. bench/compare_builds.sh build-nohardening build 5 9
set -euo pipefail

first=$1
second=$2
rounds=${3:-5}
core=${4:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for round in $(seq "$rounds"); do
  for build in "$first" "$second"; do
    taskset -c "$core" "$build/zahlwerk-bench" --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true --benchmark_out_format=json \
      --benchmark_out="$work/$(basename "$build").$round.json" >/dev/null
  done
done

python3 - "$work" "$(basename "$first")" "$(basename "$second")" <<'PY'
import glob, json, statistics, sys

work, builds = sys.argv[1], sys.argv[2:]
medians = {}
for build in builds:
    for path in sorted(glob.glob(f"{work}/{build}.*.json")):
        for entry in json.load(open(path))["benchmarks"]:
            if entry.get("aggregate_name") == "median":
                key = entry["run_name"]
                medians.setdefault(key, {}).setdefault(build, []).append(
                    entry["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[entry["time_unit"]])
print(f"{'benchmark (µs)':40} " + "  ".join(f"{b + ': median [min–max]':>34}" for b in builds) + "   ratio")
for key, per_build in medians.items():
    cells, middles = [], []
    for build in builds:
        values = per_build[build]
        middles.append(statistics.median(values))
        cells.append(f"{middles[-1]:10.2f} [{min(values):.2f}–{max(values):.2f}]")
    print(f"{key:40} " + "  ".join(f"{c:>34}" for c in cells) + f"   {middles[1] / middles[0]:.3f}")
PY
