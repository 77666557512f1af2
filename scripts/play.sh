#!/usr/bin/env bash
# Installs what the game needs, builds it and plays. Extra arguments go to `roperumble play`.
# With no display to open a window on, it plays a headless autoplay match instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target roperumble
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display here, so no window: playing a headless autoplay match (roperumble sim --autoplay) instead"
  exec build/release/roperumble sim --autoplay "$@"
fi
exec build/release/roperumble play "$@"
