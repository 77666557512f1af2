#!/usr/bin/env bash
# Builds the benchmarks optimised and runs each; every program prints its own ratios.
# Usage: scripts/bench.sh [FILTER]   (a Google Benchmark filter regex)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_filter="${1:-.}"
done
