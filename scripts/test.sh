#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test through CTest.
# Usage: scripts/test.sh [PRESET]   (dev by default; asan and release work too)
# With CI=true (as .ci/run sets it) any warning fails the build, and after the chosen preset the
# non-window suite runs again under the asan preset.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"

scripts/deps.sh

config=()
if [ "${CI:-}" = true ]; then
  config=(-DRR_WARNINGS_AS_ERRORS=ON)
fi

# Window tests need a display: give them a virtual one when Xvfb is present.
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  # -noreset: Xvfb otherwise resets whenever its last client leaves, and a window test that
  # connects during the reset finds no display.
  runner=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
fi

run_suite() {  # PRESET [ctest arguments...]
  local p="$1"
  shift
  echo "== $p: configure, build, test"
  cmake --preset "$p" "${config[@]}" >/dev/null
  cmake --build --preset "$p" -j "$(nproc)"
  "${runner[@]}" ctest --preset "$p" -j "$(nproc)" --timeout 300 "$@"
}

run_suite "$preset"
if [ "${CI:-}" = true ] && [ "$preset" != asan ]; then
  run_suite asan -LE window
fi

# The loader's fuzz target, where clang with libFuzzer is present: built, then every seed (one
# per shipped asset file) and a short burst of mutations run through it under ASan/UBSan.
if [ "${RR_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null 2>&1 &&
   echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o /dev/null >/dev/null 2>&1; then
  echo "== fuzz smoke: fuzz_asset_loader"
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRR_BUILD_FUZZ=ON -DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF >/dev/null
  cmake --build build/fuzz --target fuzz_asset_loader fuzz_asset_loader_seeds -j "$(nproc)" >/dev/null
  build/fuzz/fuzz/fuzz_asset_loader -runs=500 -seed=1 build/fuzz/corpus >/dev/null 2>build/fuzz/smoke.log ||
    { tail -40 build/fuzz/smoke.log; echo "fuzz smoke failed (log: build/fuzz/smoke.log)"; exit 1; }
  echo "fuzz smoke passed"
fi
