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

# The installed program on its own: installed into a scratch prefix and run from there, with
# the source tree hidden behind an empty mount where the system allows a private mount
# namespace, so it can only play the data it installed. Then the Debian package, whose listing
# must hold the program, the data, the desktop entry and the icon.
install_check() {  # PRESET
  local p="$1" scratch out
  scratch="$(mktemp -d)"
  echo "== $p: install into a scratch prefix, run from there"
  cmake --install "build/$p" --prefix "$scratch/prefix" >/dev/null
  # $1 is the prefix inside the commands below.
  local run='set -e; cd "$1"; "$1/games/roperumble" data validate;
    "$1/games/roperumble" sim --autoplay --matches 1 --seed 1 --digest --data-dir "$1/data"'
  if unshare --mount true 2>/dev/null; then
    out="$(unshare --mount sh -c "mount -t tmpfs none \"\$2\" && $run" sh "$scratch/prefix" "$PWD")"
  else
    echo "(no private mount namespace here: the source tree stays visible; the folder checked must be the installed one)"
    out="$(sh -c "$run" sh "$scratch/prefix")"
  fi
  echo "$out" | grep -v '^<'
  echo "$out" | grep -q "^$scratch/prefix/share/games/roperumble: valid" ||
    { echo "the installed program did not check its installed data"; exit 1; }
  echo "$out" | grep -q '^digest: ' || { echo "the installed program's sim printed no digest"; exit 1; }
  if command -v dpkg-shlibdeps >/dev/null 2>&1; then
    (cd "build/$p" && cpack -G DEB -B "$scratch/package" >/dev/null)
    local deb listing
    deb="$(ls "$scratch"/package/*.deb)"
    listing="$(dpkg-deb -c "$deb")"
    for entry in ./usr/games/roperumble ./usr/share/games/roperumble/GameData.json \
                 ./usr/share/applications/org.roperumble.RopeRumble.desktop \
                 ./usr/share/icons/hicolor/256x256/apps/roperumble.png \
                 ./usr/share/icons/hicolor/16x16/apps/roperumble.png \
                 ./usr/share/icons/hicolor/scalable/apps/roperumble.svg \
                 ./usr/share/metainfo/org.roperumble.RopeRumble.metainfo.xml \
                 ./usr/share/doc/roperumble/copyright ./usr/share/doc/roperumble/changelog.gz \
                 ./usr/share/man/man6/roperumble.6.gz \
                 ./usr/share/locale/de/LC_MESSAGES/roperumble.mo; do
      echo "$listing" | grep -q " $entry\$" || { echo "the package lacks $entry"; exit 1; }
    done
    echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes; $(dpkg-deb -f "$deb" Depends)"
  fi
  rm -rf "$scratch"
}

# The package as a distribution takes it. The source release (cpack's source config in the
# build folder) must hold exactly the files of the last commit, under roperumble-VERSION/. Two
# copies of the sources at different paths, a clone and the unpacked release, are built and
# packed with nothing shared (no ccache): the two .debs must be the same bytes. Then lintian
# must find no error and no warning in the package, and its store entry must validate.
# RR_SKIP_PACKAGE=1 leaves it out (two optimised builds of the program).
package_check() {  # PRESET
  local p="$1" scratch
  scratch="$(mktemp -d)"
  echo "== package: the source release, two builds at different paths, lintian, the metainfo"
  (cd "build/$p" && cpack --config CPackSourceConfig.cmake -B "$scratch/source" >/dev/null)
  local tarballs=("$scratch"/source/*.tar.gz)
  [ "${#tarballs[@]}" = 1 ] || { echo "the source release is not one .tar.gz: ${tarballs[*]}"; exit 1; }
  local tarball="${tarballs[0]}" top
  top="$(basename "$tarball" .tar.gz)"
  if ! diff <(tar -tzf "$tarball" | grep -v '/$' | sort) \
            <(git ls-tree -r --name-only HEAD | sed "s|^|$top/|" | sort); then
    echo "the source release is not the last commit's tracked files under $top/"; exit 1
  fi
  echo "source release: $(basename "$tarball"), $(stat -c %s "$tarball") bytes, $(tar -tzf "$tarball" | wc -l) entries"
  git clone -q --no-checkout . "$scratch/one/roperumble"
  git -C "$scratch/one/roperumble" checkout -q "$(git rev-parse HEAD)"
  mkdir -p "$scratch/two/elsewhere"
  tar -xzf "$tarball" -C "$scratch/two/elsewhere"
  local debs=()
  for tree in "$scratch/one/roperumble" "$scratch/two/elsewhere/$top"; do
    CCACHE_DISABLE=1 cmake -S "$tree" -B "$tree/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF "${config[@]}" >/dev/null
    CCACHE_DISABLE=1 cmake --build "$tree/build/release" -j "$(nproc)" >/dev/null
    (cd "$tree/build/release" && cpack -B "$tree/package" >/dev/null)
    debs+=("$(ls "$tree"/package/*.deb)")
  done
  sha256sum "${debs[@]}" | sed "s|$scratch/||"
  cmp "${debs[@]}" || { echo "two builds of the same sources made different packages"; exit 1; }
  local lint
  lint="$(lintian --fail-on error,warning "${debs[0]}" 2>&1)" ||
    { echo "$lint"; echo "lintian found errors or warnings in the package"; exit 1; }
  lint="$(echo "$lint" | grep -v 'running with root privileges' || true)"
  echo "lintian: ${lint:-no errors, no warnings}"
  dpkg-deb -x "${debs[0]}" "$scratch/unpacked"
  local metainfo="$scratch/unpacked/usr/share/metainfo/org.roperumble.RopeRumble.metainfo.xml"
  appstreamcli validate --no-net "$metainfo"
  for shot in $(grep -o '[a-z_]*\.png</image>' "$metainfo" | sed 's|</image>||'); do
    [ -f "docs/screenshots/$shot" ] || { echo "the metainfo names a screenshot docs/screenshots/ lacks: $shot"; exit 1; }
  done
  rm -rf "$scratch"
}

run_suite "$preset"
install_check "$preset"
if [ "${RR_SKIP_PACKAGE:-0}" != 1 ] && command -v lintian >/dev/null 2>&1; then
  package_check "$preset"
fi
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

# The browser build (scripts/web.sh, in its own folder build/web) and its page in headless
# Chromium, with replays compared against this desktop build. RR_SKIP_WEB=1 leaves it out.
if [ "${RR_SKIP_WEB:-0}" != 1 ]; then
  echo "== web: the browser build, then its page in headless Chromium"
  RR_NATIVE_PROGRAM="$PWD/build/$preset/roperumble" scripts/web.sh --test
fi
