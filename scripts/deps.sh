#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Idempotent: skips what is present and runs `apt-get update` only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev fonts-dejavu-core zlib1g-dev
  libglm-dev libbox2d-dev nlohmann-json3-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri xdotool libx11-dev
  dpkg-dev   # dpkg-shlibdeps: the .deb's dependencies (cpack -G DEB)
  lintian appstream git  # the package check: lintian, appstreamcli validate, the clone it builds
  librsvg2-bin  # rsvg-convert: the scalable icon is checked against the painted one
  python3
  gettext   # xgettext and msgfmt: the catalogue template and the compiled catalogues
  python3-jsonschema   # the test that checks every shipped asset file against its schema
  clang libclang-rt-14-dev  # the fuzz targets: clang with libFuzzer
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "deps: missing packages (${missing[*]}) and no root or sudo to install them" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
