#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the WebAssembly version and serves it.
# Usage: scripts/web.sh [--out DIR] [--port N] [--build-only] [--test [--screenshot FILE]]
#   (nothing)     build, then serve on http://127.0.0.1:PORT/ (8029 by default) until Ctrl+C
#   --out DIR     build, then write the page into DIR (any static web server can serve it)
#   --build-only  build into build/web/site and stop
#   --test        build, then run the browser test (web/test/page_test.mjs) in headless Chromium;
#                 its screenshot goes to FILE (build/web/web.png by default); with
#                 RR_NATIVE_PROGRAM set to a desktop build it also compares replays across builds
#
# Everything is Debian's: emscripten (3.1.6), and SDL2, SDL2_ttf, FreeType, Box2D and zlib built
# for WebAssembly from Debian's own source packages (the emscripten ports would download them).
# Those libraries are built once into build/web/deps and kept: a rebuild compiles only the game.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

out="" port=8029 serve=1 test=0 screenshot=build/web/web.png
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="${2:?--out needs a folder}"; shift 2 ;;
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --build-only) serve=0; shift ;;
    --test) serve=0; test=1; shift ;;
    --screenshot) screenshot="${2:?--screenshot needs a file}"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web: unknown argument '$1' (see scripts/web.sh --help)" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] && serve=0

# --- what the build needs (and the test: chromium; node and npm come with the machine) ------
packages=(emscripten cmake ninja-build dpkg-dev python3 fonts-dejavu-core
          libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev)
[ "$test" = 1 ] && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 ||
      { echo "web: missing packages (${missing[*]}) and no root or sudo to install them" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

began=$SECONDS
build="$root/build/web"
deps="$build/deps"
# Libraries built by another emscripten (a Debian update) are built again.
emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"
if [ -d "$deps" ] && [ "$(cat "$deps/.emscripten-version" 2>/dev/null)" != "$emscripten_version" ]; then
  rm -rf "$deps" "$build/lib-build" "$build/emcache" "$build/game"
fi
mkdir -p "$build/logs" "$deps/include" "$deps/lib"
echo "$emscripten_version" >"$deps/.emscripten-version"

# --- emscripten with a cache of its own ------------------------------------------------------
# Debian's configuration freezes the system cache; the build gets a writable copy of it (a real
# copy: emscripten rewrites cache files in place, which through hard links would change
# Debian's) and a configuration pointing at it.
export EM_CONFIG="$build/em_config"
if [ ! -f "$build/emcache/sysroot_install.stamp" ]; then
  rm -rf "$build/emcache" "$build/emcache.new"
  cp -a /usr/share/emscripten/cache "$build/emcache.new"
  mv "$build/emcache.new" "$build/emcache"
fi
{
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten
  echo
  echo "CACHE = '$build/emcache'"
} >"$EM_CONFIG.new"
mv "$EM_CONFIG.new" "$EM_CONFIG"
# emscripten's JavaScript tools look for Debian's node modules here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs:/usr/lib/nodejs"
jobs="$(nproc)"

# --- the libraries, from Debian's source packages --------------------------------------------
# A private apt configuration with deb-src lines: the machine's own sources stay as they are.
apt_dir="$build/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
          -o APT::Sandbox::User=root)
fetched_lists=0
source_of() {  # PACKAGE -> prints the unpacked folder, fetching and unpacking it on first use
  local pkg="$1" dir="$build/src/$1-src"
  if [ ! -d "$dir" ]; then
    if [ "$fetched_lists" = 0 ]; then
      mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
      {
        echo "deb-src http://deb.debian.org/debian bookworm main"
        echo "deb-src http://deb.debian.org/debian bookworm-updates main"
        echo "deb-src http://deb.debian.org/debian-security bookworm-security main"
      } >"$apt_dir/sources.list"
      apt-get "${apt_opts[@]}" update -qq >&2
      fetched_lists=1
    fi
    mkdir -p "$build/src/fetch-$pkg"
    (cd "$build/src/fetch-$pkg" && apt-get "${apt_opts[@]}" source --download-only -qq "$pkg" >&2 &&
       dpkg-source --no-check -x ./*.dsc "$dir" >/dev/null)
  fi
  echo "$dir"
}

cmake_lib() {  # NAME PACKAGE [cmake options...]: configure, build and install once
  local name="$1" pkg="$2" src
  shift 2
  [ -f "$deps/.built-$name" ] && return 0
  src="$(source_of "$pkg")"
  echo "web: building $name from Debian's $pkg source ($(basename "$src"))"
  local log="$build/logs/$name.log"
  if ! { emcmake cmake -S "$src" -B "$build/lib-build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" \
           -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$build/lib-build/$name" -j "$jobs" &&
         cmake --install "$build/lib-build/$name"; } >"$log" 2>&1; then
    tail -30 "$log"
    echo "web: building $name failed (log: ${log#"$root"/})" >&2
    exit 1
  fi
  touch "$deps/.built-$name"
}

# zlib's CMake file insists on a shared library as well; its few sources are compiled directly.
if [ ! -f "$deps/.built-zlib" ]; then
  src="$(source_of zlib)"
  echo "web: building zlib from Debian's zlib source ($(basename "$src"))"
  z="$build/lib-build/zlib"
  rm -rf "$z" && mkdir -p "$z/include"
  cp "$src/zconf.h.in" "$z/include/zconf.h"
  cp "$src/zlib.h" "$z/include/"
  for f in adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -I"$z/include" -c "$src/$f.c" -o "$z/$f.o"
  done
  emar rcs "$deps/lib/libz.a" "$z"/*.o
  cp "$z/include/zlib.h" "$z/include/zconf.h" "$deps/include/"
  touch "$deps/.built-zlib"
fi

cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
# FreeType on this zlib: its own copy would clash with it at link time.
cmake_lib freetype freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$deps/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$deps/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF

# The header-only libraries from Debian's -dev packages, linked in one by one: /usr/include
# itself holds the host's C library.
for h in glm nlohmann spdlog fmt CLI; do
  ln -sfn "/usr/include/$h" "$deps/include/$h"
done

echo "web: libraries ready ($((SECONDS - began)) s)"

# --- the game --------------------------------------------------------------------------------
config=()
[ "${CI:-}" = true ] && config=(-DRR_WARNINGS_AS_ERRORS=ON)
echo "web: building the game"
started=$SECONDS
emcmake cmake -S "$root" -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF -DRR_WEB_PREFIX="$deps" "${config[@]}" >"$build/logs/game-configure.log" 2>&1 ||
  { tail -30 "$build/logs/game-configure.log"; exit 1; }
cmake --build "$build/game" -j "$jobs" --target roperumble
echo "web: game built in $((SECONDS - started)) s"

site="${out:-$build/site}"
mkdir -p "$site"
cp "$build/game/roperumble.js" "$build/game/roperumble.wasm" "$build/game/roperumble.data" \
   "$build/game/page_texts.js" web/index.html web/page.js "$site/"
total=0 packed=0
for f in "$site"/*; do
  total=$((total + $(stat -c %s "$f")))
  packed=$((packed + $(gzip -9c "$f" | wc -c)))
done
echo "web: page in ${site#"$root"/}: $((total / 1024)) KiB, $((packed / 1024)) KiB compressed (gzip -9)"

if [ "$test" = 1 ]; then
  (cd web/test && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent; })
  exec node web/test/page_test.mjs "$site" "$screenshot"
fi
if [ "$serve" = 1 ]; then
  echo "web: serving http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
