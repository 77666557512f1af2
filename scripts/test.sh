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

# The fuzz targets (fuzz/CMakeLists.txt lists them), where clang with libFuzzer is present:
# built with their seed corpora, then each runs every seed and a few seconds of mutations under
# ASan/UBSan (RR_FUZZ_SECONDS each, 4 by default), as many at once as there are cores. What a
# run adds to a corpus goes to build/fuzz/smoke, so the seeds stay as shipped.
if [ "${RR_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null 2>&1 &&
   echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o /dev/null >/dev/null 2>&1; then
  echo "== fuzz smoke"
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRR_BUILD_FUZZ=ON -DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF >/dev/null
  cmake --build build/fuzz --target fuzz_all -j "$(nproc)" >/dev/null
  smoke=build/fuzz/smoke
  rm -rf "$smoke"
  mkdir -p "$smoke"
  targets=()
  for exe in build/fuzz/fuzz/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] && targets+=("$(basename "$exe")")
  done
  for t in "${targets[@]}"; do
    mkdir -p "$smoke/$t"
    (build/fuzz/fuzz/"$t" -max_total_time="${RR_FUZZ_SECONDS:-4}" -seed=1 -close_fd_mask=3 -print_final_stats=1 \
       -artifact_prefix="$smoke/$t-" "$smoke/$t" "build/fuzz/corpus/$t" >"$smoke/$t.log" 2>&1
     echo $? >"$smoke/$t.status") &
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  done
  wait
  failed=0
  for t in "${targets[@]}"; do
    if [ "$(cat "$smoke/$t.status")" != 0 ]; then
      tail -40 "$smoke/$t.log"
      echo "fuzz smoke: $t failed (log: $smoke/$t.log)"
      failed=1
    else
      echo "fuzz smoke: $t $(grep -o 'stat::number_of_executed_units: [0-9]*' "$smoke/$t.log" |
        grep -o '[0-9]*$' || true) runs"
    fi
  done
  [ "$failed" = 0 ] || exit 1
  echo "fuzz smoke passed"
fi
