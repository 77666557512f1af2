#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test through CTest.
# Usage: scripts/test.sh [PRESET]   (dev by default; asan and release work too)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"

scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"

# Window tests need a display: give them a virtual one when Xvfb is present.
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  runner=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi
"${runner[@]}" ctest --preset "$preset" -j "$(nproc)" --timeout 300
